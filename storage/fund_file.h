// The fund file: saving the open fund as plain text (one value per line,
// CR LF, Windows-1252) under a running save number, loading it back with every
// value checked before the program uses it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fund/fund_record.h"

// What the program hands the fund file from above. `reset_fund_state`
// clears the whole state of one fund before a load and after a refused one
// (the program owns that reset); `put_real_values` puts the real values
// into a copy of the record that a save writes while iso mode holds
// stand-in values in the record. Without them a load resets the record
// alone and a save writes the record as it is.
struct FundFileHooks {
    void (*reset_fund_state)() = nullptr;
    void (*put_real_values)(FundRecord& record) = nullptr;
};
void set_fund_file_hooks(const FundFileHooks& hooks);

struct FundRecord;

#include "platform/platform.h"

// ---------------------------------------------------------------------------
// The file of the open fund and the folder the dialogs start in.

// A file the open fund was loaded from or written to, as it was then.
struct OwnFile {
    std::string path;
    platform::FileStamp stamp;
};

struct FundFileState {
    std::string loaded_file;  // the loaded-file mark: path the open fund was loaded from or last saved to;
                              // empty for a fund that has no file yet
    std::string last_folder;  // folder of the last fund file used; kept for the whole run
    std::vector<OwnFile> own_files;  // every file of the open fund loaded or written, newest stamp each
};
FundFileState& fund_file_state();

// Clears the loaded-file mark and the list of the fund's own files when the
// fund is left; the folder stays.
void clear_loaded_file_mark();

// The folder the file dialogs start in: the folder of the last fund file
// used, or else "Tessaro" in the user's documents folder, created here when
// it does not exist yet.
std::string fund_folder();

// ---------------------------------------------------------------------------
// Saving

// A write that the file system refused (no right to write there, the disk
// filled up while writing) while enough space was reported free.
constexpr std::string_view write_failed_text =
    "Speichern fehlgeschlagen !|Die Datei konnte nicht geschrieben werden;|"
    "eine schon vorhandene Datei bleibt unverändert.";

// Advances the save number, asks for the path (the dialog proposes file_name
// in the fund folder), checks the free space, asks before it replaces a file
// that is not one the fund was loaded from or written to as it was then,
// removes the temporary copies that stopped saves of the fund left in that
// folder, writes the whole file under a temporary name and moves it into
// place, records the save date and time and offers a backup copy under the
// same name. The file always holds the fund's real values: what iso mode and
// a what-if scenario put in their place is not written. A cancelled dialog,
// too little free space or a failed write leaves the fund unsaved (save
// date, time and loaded-file mark unchanged; any file already on disk
// untouched) apart from the advanced save number; the last two are told with
// an alert, and no backup copy is offered. True when the fund was written (a
// failed backup copy after a written save still counts as saved).
bool save_fund();

// The file name with its 3-digit save number advanced: 999 is followed by
// 001. A name that is not an 8-character stem, a point and 3 digits keeps its
// first 8 characters (padded with "_") and counts on from 000.
std::string advance_save_number(std::string_view file_name);

// The lines of the file for the open fund, in Windows-1252 and without their
// line ends; save_date and save_time go into lines 6 and 7.
std::vector<std::string> fund_file_lines(std::string_view save_date, std::string_view save_time);
// The same for any record (a copy holding the real values).
std::vector<std::string> fund_file_lines(const FundRecord& record, std::string_view save_date,
                                         std::string_view save_time);

// ---------------------------------------------------------------------------
// Loading

enum class LoadStatus : uint8_t { loaded, failed };

// The start screen's "Durchlauf eines bestehenden Fonds": the file dialog,
// then load_fund_file. A user without a fund folder yet finds a copy of the
// installed sample fund in the new folder that the dialog opens in. A cancelled dialog or a missing file fails without a
// message. On failure the start mode is restart and the fund is reset.
LoadStatus load_fund();

// Reads the file at path into the open fund, checks it and rebuilds the
// derived tables (rebuild_after_load is done here). A refused file shows
// "Diese Datei paßt nicht zu diesem Programm !" (wrong check value) or
// "Falsche Datei oder Lesefehler !" (anything else), resets the fund and sets
// the start mode to restart. On success the loaded-file mark is the path.
LoadStatus load_fund_file(const std::string& path);

// The same for lines already read (raw Windows-1252, line ends removed).
LoadStatus load_fund_lines(const std::vector<std::string>& lines);

// The same for a file's whole content held in memory, split into lines as a
// file is read (line feeds, a carriage return before one dropped); content
// larger than any fund file is refused as the file would be.
LoadStatus load_fund_bytes(std::string_view bytes);

// ---------------------------------------------------------------------------
// Value texts of the file, readable for the tests.

// A double as the file holds it: at most 15 significant digits, no trailing
// zeros; plain from 1E-6 up to below 1E12, otherwise "1.0E+020", "2.5E-007".
std::string file_real_text(double value);

// The number at the start of a value text: blanks, an optional sign, digits
// with an optional point and digits, an optional exponent after E, e, D or d.
// Returns false when the text does not start with a number or the number is
// beyond the range of a double.
bool read_file_number(std::string_view text, double& value);

// The program holds texts in UTF-8, the file in Windows-1252. A character that
// Windows-1252 lacks is written as "?"; every byte reads back as a character.
std::string utf8_to_cp1252(std::string_view text);
std::string cp1252_to_utf8(std::string_view text);
