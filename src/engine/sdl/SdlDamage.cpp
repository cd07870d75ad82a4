#include "engine/sdl/SdlDamage.h"

#include <limits>

namespace glyphora {
namespace {

// Past this many separate changes, their bounding box is drawn: joining them pair by pair would cost
// more than it saves.
constexpr size_t MAX_SEPARATE_CHANGES = 64;

int64_t Area(const SDL_Rect& rect) {
    return static_cast<int64_t>(rect.w) * rect.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both{};
    SDL_UnionRect(&a, &b, &both);
    return both;
}

// Joins areas that overlap, so no pixel is drawn twice.
void JoinOverlapping(std::vector<SDL_Rect>& areas) {
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < areas.size(); ++i) {
            for (size_t j = i + 1; j < areas.size();) {
                if (SDL_HasIntersection(&areas[i], &areas[j]) == SDL_TRUE) {
                    areas[i] = Union(areas[i], areas[j]);
                    areas[j] = areas.back();
                    areas.pop_back();
                    joined = true;
                } else {
                    ++j;
                }
            }
        }
    }
}

// Joins the pair whose union adds the least area until at most `most` are left.
void JoinDownTo(std::vector<SDL_Rect>& areas, size_t most) {
    while (areas.size() > most) {
        size_t bestI = 0;
        size_t bestJ = 1;
        int64_t bestWaste = std::numeric_limits<int64_t>::max();
        for (size_t i = 0; i < areas.size(); ++i) {
            for (size_t j = i + 1; j < areas.size(); ++j) {
                const int64_t waste = Area(Union(areas[i], areas[j])) - Area(areas[i]) - Area(areas[j]);
                if (waste < bestWaste) {
                    bestWaste = waste;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        areas[bestI] = Union(areas[bestI], areas[bestJ]);
        areas[bestJ] = areas.back();
        areas.pop_back();
        JoinOverlapping(areas);
    }
}

class Changes {
public:
    explicit Changes(const SDL_Rect& output) : output(output) {}

    void Add(std::span<const SdlDrawCommand> draws) {
        for (const SdlDrawCommand& draw : draws) {
            const SDL_Rect reach = draw.Reach();
            SDL_Rect visible{};
            if (SDL_IntersectRect(&reach, &output, &visible) == SDL_TRUE) {
                areas.push_back(visible);
            }
        }
    }

    std::vector<SDL_Rect> Areas() && {
        if (areas.size() > MAX_SEPARATE_CHANGES) {
            SDL_Rect all = areas.front();
            for (const SDL_Rect& area : areas) {
                all = Union(all, area);
            }
            areas.assign(1, all);
        }
        JoinOverlapping(areas);
        JoinDownTo(areas, MAX_CHANGED_AREAS);
        int64_t covered = 0;
        for (const SDL_Rect& area : areas) {
            covered += Area(area);
        }
        // Most of the output: one pass over all of it beats several over its pieces.
        if (covered * 10 >= Area(output) * 6) {
            areas.assign(1, output);
        }
        return std::move(areas);
    }

private:
    SDL_Rect output;
    std::vector<SDL_Rect> areas;
};

}  // namespace

std::vector<SDL_Rect> ChangedAreas(std::span<const SdlDrawCommand> before,
                                   std::span<const SdlDrawCommand> now, const SDL_Rect& output) {
    Changes changes(output);
    size_t i = 0;
    size_t j = 0;
    while (i < before.size() && j < now.size()) {
        if (before[i].SameDraw(now[j])) {
            ++i;
            ++j;
            continue;
        }
        // The nearest place where the frames agree again: the fewest draws skipped on both sides.
        size_t skipBefore = before.size() - i;
        size_t skipNow = now.size() - j;
        for (size_t steps = 1; steps <= DAMAGE_LOOKAHEAD && skipBefore + skipNow > steps; ++steps) {
            for (size_t a = 0; a <= steps; ++a) {
                const size_t b = steps - a;
                if (i + a < before.size() && j + b < now.size() && before[i + a].SameDraw(now[j + b])) {
                    skipBefore = a;
                    skipNow = b;
                    break;
                }
            }
        }
        changes.Add(before.subspan(i, skipBefore));
        changes.Add(now.subspan(j, skipNow));
        i += skipBefore;
        j += skipNow;
    }
    changes.Add(before.subspan(i));
    changes.Add(now.subspan(j));
    return std::move(changes).Areas();
}

}  // namespace glyphora
