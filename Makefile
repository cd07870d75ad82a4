# Front door of the project: every target installs what is missing first, so a fresh Debian 12
# machine needs nothing but `make run` or `make test`.

BUILD_DIR      ?= build
TEST_BUILD_DIR ?= build-sanitize
PREFIX         ?= /usr/local
CMAKE_FLAGS    ?=
ARGS           ?=

.PHONY: all deps configure run test soak bench install format clean

all: configure
	cmake --build $(BUILD_DIR)

deps:
	@bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS)

run: all
	$(BUILD_DIR)/bin/glyphora $(ARGS)

test: deps
	cmake -S . -B $(TEST_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLYPHORA_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(TEST_BUILD_DIR)
	cd $(TEST_BUILD_DIR) && ctest --output-on-failure --no-tests=error -j $$(nproc) -LE soak

# The long soaks: 300 pack levels in two languages with restarts, and 200 in one session with ads.
soak: deps
	cmake -S . -B $(TEST_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLYPHORA_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(TEST_BUILD_DIR) --target glyphora_soak_tests
	cd $(TEST_BUILD_DIR) && ctest --output-on-failure --no-tests=error -L soak

bench: all
	@set -e; for b in $(BUILD_DIR)/bin/bench_*; do echo "== $$b"; $$b $(ARGS); done

install: all
	cmake --install $(BUILD_DIR)

format:
	find src tests bench tools -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(TEST_BUILD_DIR)
