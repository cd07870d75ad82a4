/*
 * Keeps the links between board cells symmetric and decides which of them may be cut. Links are
 * made through ConnectWith and cut through RemoveRandomConnection; both end in SetLink, called
 * once for each side, which keeps the stored link count in step. A cut is drawn from the
 * directions that CheckForRemovable accepts, and that check uses IsDeadEndIfRemovedConnection to
 * look at the cells around the link.
 */
#include "core/generation/Point.h"

#include "core/generation/GenerationError.h"
#include "core/generation/SeededRandom.h"

namespace glyphora {
namespace {

// Left/Right and Top/Bottom are neighbours in the enumeration, so the opposite differs in the lowest bit.
constexpr size_t Opposite(Direction direction) {
    // Left 0 and Right 1 swap, as do Top 2 and Bottom 3; reordering the enumeration would set the
    // wrong side of the neighbour.
    return static_cast<size_t>(direction) ^ 1U;
}

}  // namespace

NeighborPoints Point::GetConnectedPoints() const {
    NeighborPoints connected;
    for (Point* link : links) {
        if (link != nullptr) {
            connected.Add(link);
        }
    }
    return connected;
}

// On a path cell with two links, passing the cell just left gives the next one, which is how a
// path is walked without turning back.
Point& Point::GetFirstOtherConnectedPoint(const Point& point) const {
    for (Point* link : links) {
        if (link != nullptr && link != &point) {
            return *link;
        }
    }
    throw GenerationError("point has no other linked neighbour");
}

void Point::ConnectWith(Point& other) {
    if (other.indexY == indexY && other.indexX != indexX) {
        Connect(other.indexX < indexX ? Direction::Left : Direction::Right, other);
    } else if (other.indexX == indexX && other.indexY != indexY) {
        Connect(other.indexY < indexY ? Direction::Top : Direction::Bottom, other);
    } else {
        throw GenerationError("points are not in one row or column");
    }
}

void Point::SetLink(size_t side, Point* point) {
    // Adds the new occupancy minus the old one: filling an empty slot gives +1, clearing a full
    // one -1, and overwriting a link or clearing an empty slot 0.
    connectionCount += (point != nullptr ? 1 : 0) - (links[side] != nullptr ? 1 : 0);
    links[side] = point;
}

void Point::Connect(Direction direction, Point& other) {
    SetLink(static_cast<size_t>(direction), &other);
    other.SetLink(Opposite(direction), this);
}

Point& Point::Disconnect(Direction direction) {
    // The slot must hold a link, since it is dereferenced without a test.
    Point& other = *links[static_cast<size_t>(direction)];
    SetLink(static_cast<size_t>(direction), nullptr);
    other.SetLink(Opposite(direction), nullptr);
    return other;
}

bool Point::IsDeadEndIfRemovedConnection(const Point& relativeTo) const {
    const int32_t relativeLinks = relativeTo.GetConnectionCount();
    if (relativeLinks == 1) {
        throw GenerationError("dead-end test towards an end point");
    }
    // A neighbour with three or more links still has two after losing one, so it cannot become a
    // dangling end.
    if (relativeLinks != 2) {
        return false;
    }
    int32_t endNeighbours = 0;
    bool isNeighbour = false;
    for (const Point* link : links) {
        if (link != nullptr) {
            endNeighbours += link->IsEndPoint() ? 1 : 0;
            isNeighbour = isNeighbour || link == &relativeTo;
        }
    }
    return endNeighbours == 2 && isNeighbour;
}

bool Point::CheckForRemovable(const Point* nearPoint) const {
    if (nearPoint == nullptr) {
        return false;
    }
    const int32_t nearLinks = nearPoint->GetConnectionCount();
    // Cutting its one link would strand the neighbour. Leaving here also keeps the dead-end tests
    // below from throwing, as they refuse a cell with one link.
    if (nearLinks == 1) {
        return false;
    }
    // With two links, the neighbour would itself become an end, so the cell on its far side must
    // not already hold two.
    if (nearLinks == 2 &&
        nearPoint->GetFirstOtherConnectedPoint(*this).IsDeadEndIfRemovedConnection(*nearPoint)) {
        return false;
    }
    if (IsDeadEndIfRemovedConnection(*nearPoint)) {
        return false;
    }
    // The same test for this side: dropping from two links to one makes this point an end for its
    // other neighbour.
    if (GetConnectionCount() == 2) {
        return !GetFirstOtherConnectedPoint(*nearPoint).IsDeadEndIfRemovedConnection(*this);
    }
    return true;
}

bool Point::CouldRemoveConnection() const {
    if (GetConnectionCount() <= 1) {
        return false;
    }
    for (const Point* link : links) {
        if (link != nullptr && CheckForRemovable(link)) {
            return true;
        }
    }
    return false;
}

Point* Point::RemoveRandomConnection(SeededRandom& random) {
    std::array<Direction, 4> removable{};
    int32_t count = 0;
    for (Direction direction : DIRECTIONS) {
        const Point* link = Link(direction);
        if (link != nullptr && CheckForRemovable(link)) {
            removable[static_cast<size_t>(count++)] = direction;
        }
    }
    if (count == 0) {
        return nullptr;
    }
    // Next is called even for a single candidate; skipping it could shift later draws and so
    // change the board a seed gives.
    return &Disconnect(removable[static_cast<size_t>(random.Next(count))]);
}

std::vector<LetterPosition> Point::PointsToLevelPositions(std::span<Point* const> points) {
    std::vector<LetterPosition> positions;
    positions.reserve(points.size());
    for (const Point* point : points) {
        positions.emplace_back(point->IndexX(), point->IndexY());
    }
    return positions;
}

}  // namespace glyphora
