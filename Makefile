# Front door of the project: every target installs what is missing first, so a fresh Debian 12
# machine needs nothing but `make run` or `make test`.

BUILD_DIR      ?= build
TEST_BUILD_DIR ?= build-sanitize
FUZZ_BUILD_DIR ?= build-fuzz
# Seconds each fuzz target runs, and how many run at once.
FUZZ_SECONDS   ?= 60
FUZZ_JOBS      ?= 5
PREFIX         ?= /usr/local
CMAKE_FLAGS    ?=
ARGS           ?=

.PHONY: all deps configure run test soak bench fuzz install format clean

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

# Every benchmark, the cold starts and a 30-minute autoplay, written up in docs/performance.md; the drawn
# frames need a display, so without one the run goes under Xvfb. BENCH_ARGS, e.g.
# "--autoplay-minutes 5 --repetitions 5", shortens it.
BENCH_ARGS ?=
bench: all
	@if [ -n "$$DISPLAY" ]; then python3 tools/bench/report.py --build $(BUILD_DIR) $(BENCH_ARGS); \
	else xvfb-run -a -s "-screen 0 1080x1920x24" python3 tools/bench/report.py --build $(BUILD_DIR) $(BENCH_ARGS); fi

# libFuzzer needs clang; the fuzz build has its own folder and only the fuzz targets.
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 \
		-DGLYPHORA_FUZZ=ON -DGLYPHORA_TESTS=OFF -DGLYPHORA_BENCHMARKS=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD_DIR) --target fuzz_targets
	bash fuzz/run.sh $(FUZZ_BUILD_DIR) $(FUZZ_SECONDS) $(FUZZ_JOBS)

install: all
	cmake --install $(BUILD_DIR)

format:
	find src tests bench tools -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(TEST_BUILD_DIR) $(FUZZ_BUILD_DIR)
