#pragma once

#include <string>
#include <vector>

#include "fendle/events/ColorRun.h"
#include "fendle/model/vos/SlotVO.h"
#include "fendle/view/game/Board.h"

namespace fendle {

/// The chain being drawn and its preview. It draws nothing: it marks the pieces through their
/// own looks (selected, dimmed, bonus candidate, the cage counter as it would stand) and announces
/// the outline, the blast areas and the colour runs as selection events. It shares the board's
/// matrix of all pieces, so it always sees the pieces where the board has them.
class SelectionController {
public:
    static constexpr int MIN_COMBINATION_LENGHT = 3;
    /// The cage counts that one previewed line takes.
    static constexpr int LINE_CAGE_DAMAGE = 5;

    SelectionController(const Layout& levelData, const GemsMatrix& gemsMatrix, std::string gameMode,
                        bool bonusGemsAllowed = true, std::vector<int> bonusGemCounters = {});
    SelectionController(const SelectionController&) = delete;
    SelectionController& operator=(const SelectionController&) = delete;

    void addGem(Gem* gem);
    bool containsGem(const Gem* gem) const;
    /// Whether the piece is one of the chain's last three, so that going back onto it cuts the
    /// chain there.
    bool canClearAfter(const Gem* gem) const;
    void removeAfter(const Gem* gem);
    /// Works out the whole preview again.
    void update();
    void reset(bool deselect = true);
    std::vector<ColorRun> getCombos() const;

    const GemList& selectedGems() const { return _selectedGems; }
    Gem* lastSelectedGem() const;
    const std::vector<std::string>& bombs() const { return _bombs; }
    const GemList& allBombs() const { return _allBombs; }
    void dispose();

private:
    void markBonusCandidate(Gem& gem, std::size_t index);
    void addBombType(const Gem& bomb);
    void showBlastArea(std::string_view type, int row, int column, int color) const;
    void recursiveBlow(std::string_view type, int row, int column);
    std::vector<Gem*> lineOf(std::string_view type, int row, int column) const;
    void lowerCage(Gem& gem, int counts);
    void dimGems(int color);
    bool exists(int row, int column) const;

    const Layout* _levelData;
    const GemsMatrix* _gemsMatrix;
    std::string _gameMode;
    bool _bonusGemsAllowed;
    std::vector<int> _bonusGemCounters;
    GemList _selectedGems;
    GemList _capturedGems;
    std::vector<std::string> _bombs;
    GemList _allBombs;
};

} // namespace fendle
