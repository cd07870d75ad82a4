#pragma once

namespace glyphora {

class GameCellBase;

/// What a cell tells its board about the pointer (the board implements it).
class IPointerListener {
public:
    virtual ~IPointerListener() = default;

    virtual void OnPointerEnter(GameCellBase& cell) = 0;
    virtual void OnPointerDown(GameCellBase& cell) = 0;
    virtual void OnPointerUp(GameCellBase& cell) = 0;
    virtual void OnPointerExit(GameCellBase& cell) = 0;
};

}  // namespace glyphora
