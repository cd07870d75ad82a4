#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace glyphora {

class PackageReader;

/// One registered popup: its name (what the game shows it by), the template its instance is built
/// from, the lengths of its show and hide transitions, and whether the back key closes it.
struct PopupEntry {
    static constexpr double DEFAULT_SHOW_SECONDS = 0.25;
    static constexpr double DEFAULT_HIDE_SECONDS = 0.2;

    std::string name;
    /// Empty means the template of the popup's own name.
    std::string templateName;
    double showSeconds = DEFAULT_SHOW_SECONDS;
    double hideSeconds = DEFAULT_HIDE_SECONDS;
    /// False for popups whose content answers the back key itself (Popup::backPressed).
    bool closesOnBack = true;
};

/// A popup database that cannot be read; the message names the file and the fault.
class PopupDatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The registered popups by name. Entries come from code (Register) and from one shipped JSON file,
/// read once per process (Load, LoadFrom):
///
///     {"popups": [{"name": "ShopPopup"},
///                 {"name": "EndGamePopup", "template": "EndGamePopup", "showSeconds": 0.3,
///                  "hideSeconds": 0.2, "closeOnBack": false}]}
///
/// Only "name" is required; "template" defaults to the name, the lengths to the PopupEntry defaults
/// and "closeOnBack" to true. The file is read strictly: another type, a negative or non-finite length,
/// an empty or repeated name, or an unknown field refuses the whole file. Main thread only.
class PopupDatabase {
public:
    static constexpr std::string_view DEFAULT_PATH = "popups.json";

    /// Adds the entry, or replaces the entry of that name. An empty template name becomes the name.
    void Register(PopupEntry entry);
    /// The entry, or null. Valid until the next Register or load.
    const PopupEntry* Find(std::string_view name) const;
    /// The registered names in alphabetical order.
    std::vector<std::string> Names() const;

    /// Reads the database from JSON text the first time; a file entry replaces a registered entry of
    /// the same name. Returns true when this call loaded it, false (reading nothing) once it has been
    /// loaded. Throws PopupDatabaseError, leaving the entries as they were and the database unloaded,
    /// when the text is refused.
    bool Load(std::string_view json);
    /// Load of the shipped file at `path`; a file that cannot be read throws PopupDatabaseError too.
    bool LoadFrom(const PackageReader& reader, std::string_view path = DEFAULT_PATH);
    bool IsLoaded() const { return loaded; }

private:
    std::map<std::string, PopupEntry, std::less<>> entries;
    bool loaded = false;
};

}  // namespace glyphora
