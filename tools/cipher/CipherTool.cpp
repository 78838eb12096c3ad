/*
 * Turns a file's text into its encrypted or decrypted form, or reports whether it reads as game
 * data. Run parses the arguments, loads the whole input into memory and passes it to one command.
 * The check command first tries to decrypt, then parses JSON, and the type of the root value picks
 * the profile or the table check. Check findings go to `out` even when they are bad news, while
 * usage, file and cipher errors go to `err`.
 */
#include "CipherTool.hpp"

#include <iostream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>

#include "core/UtilCryption.hpp"
#include "platform/services/Files.hpp"
#include "profile/ProfileJson.hpp"
#include "tables/TableReader.hpp"

namespace cipher_tool {
namespace {

constexpr const char* kUsage =
    "usage: deeprun-cipher encrypt FILE [-o OUT]   encrypt a table or profile JSON\n"
    "       deeprun-cipher decrypt FILE [-o OUT]   decrypt a save file or an encrypted table\n"
    "       deeprun-cipher check FILE              say whether FILE reads as a profile or a\n"
    "                                              table, and what is wrong when it does not\n"
    "FILE may be - for standard input. Results go to standard output unless -o is given.\n"
    "Exit code: 0 done, 1 the file is not what it should be, 2 bad arguments.\n";

using Json = nlohmann::ordered_json;

// Reports a failed read itself, so the caller only has to return Failed. Empty standard input
// gives an empty string, not nullopt.
std::optional<std::string> ReadInput(const std::string& path, std::ostream& err) {
    if (path == "-") {
        return std::string(std::istreambuf_iterator<char>(std::cin), {});
    }
    auto text = dr::Files::ReadText(path);
    if (!text) err << "cannot read " << path << "\n";
    return text;
}

int WriteOutput(const std::string& text, const std::optional<std::string>& outPath,
                std::ostream& out, std::ostream& err) {
    if (!outPath) {
        // No newline is added, so redirected output holds exactly the bytes of the result.
        out << text;
        return Ok;
    }
    std::string error;
    if (!dr::Files::WriteTextAtomic(*outPath, text, &error)) {
        err << error << "\n";
        return Failed;
    }
    return Ok;
}

// Cuts at the first dot, not the last: "data/mission.enc.json" gives "mission". Standard input
// gives "-", which matches no balance table, so its rows get only the Id check.
std::string Stem(const std::string& path) {
    auto name =
        path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    const auto dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Checks the rows of a table: an array of objects with a unique integer "Id"; the three
// balance tables are also read column by column.
int CheckTable(const Json& doc, const std::string& stem, std::ostream& out) {
    std::set<int> ids;
    std::size_t index = 0;
    int problems = 0;
    for (const auto& row : doc) {
        // Counted before the checks, so messages number rows from 1. If the third row repeats an
        // Id, the report says row 3 and that 2 rows would be kept.
        ++index;
        try {
            const int id = TableReader::ReadId(row);
            if (!ids.insert(id).second) {
                throw TableError("the Id " + std::to_string(id) + " appears twice");
            }
            // The parsed row is thrown away; what counts is whether reading it throws.
            if (TableReader::EqualsIgnoreCase(stem, "projectile")) {
                TableReader::ReadRow<TBProjectile>(row);
            } else if (TableReader::EqualsIgnoreCase(stem, "submarine")) {
                TableReader::ReadRow<TBSubmarine>(row);
            } else if (TableReader::EqualsIgnoreCase(stem, "mission")) {
                TableReader::ReadRow<TBMission>(row);
            }
        } catch (const std::exception& e) {
            out << "row " << index << ": " << e.what() << "\n";
            ++problems;
            // The game stops at the first bad row; later rows would be lost.
            out << "the game would keep only the " << (index - 1) << " rows before it\n";
            break;
        }
    }
    if (problems == 0) out << "table: OK, " << doc.size() << " rows\n";
    return problems == 0 ? Ok : Failed;
}

int CheckProfile(const Json& doc, std::ostream& out) {
    // The reader takes text, so the parsed document is written out again; ordered_json keeps the
    // keys in file order.
    auto read = ProfileJson::Read(doc.dump());
    if (read.status != ProfileJson::Status::Ok) {
        out << "profile: not readable: " << read.error << "\n";
        return Failed;
    }
    const User& user = read.user;
    out << "profile: OK, coins " << user.coin << ", submarines "
        << user.submarineGroup.submarines.size() << " (selected "
        << user.submarineGroup.selectMarineId << "), missions "
        << user.missionGroup.missionDatas.size() << ", best score " << user.stagePlay.bestScore
        << "\n";
    return Ok;
}

int Check(const std::string& text, const std::string& path, std::ostream& out) {
    std::string plain = text;
    bool encrypted = false;
    // Only a successful Decrypt marks the text as encrypted; otherwise it is checked as it stands.
    if (auto decrypted = UtilCryption::Decrypt(text)) {
        plain = std::move(*decrypted);
        encrypted = true;
    }
    out << (encrypted ? "encrypted with this build's settings\n" : "plain text (not encrypted)\n");
    // Caught before parsing, because the parser would report empty text as a mere syntax error.
    if (plain.empty()) {
        out << "empty: the game would read no profile and no rows\n";
        return Failed;
    }
    Json doc;
    try {
        doc = Json::parse(plain);
    } catch (const std::exception& e) {
        out << "not JSON: " << e.what() << "\n";
        if (!encrypted) {
            out << "(if this is an encrypted file, it was made with other cipher settings or is "
                   "damaged)\n";
        }
        return Failed;
    }
    if (doc.is_object()) return CheckProfile(doc, out);
    if (doc.is_array()) return CheckTable(doc, Stem(path), out);
    out << "JSON, but neither a profile (an object) nor a table (an array)\n";
    return Failed;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help")) {
        out << kUsage;
        return Ok;
    }
    std::string command, file;
    std::optional<std::string> outPath;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o") {
            // Refuses a trailing -o without a value, and a second -o.
            if (i + 1 >= args.size() || outPath) {
                err << kUsage;
                return Usage;
            }
            // Steps over the value so that the next turn does not take it for the command or the
            // file.
            outPath = args[++i];
        } else if (command.empty()) {
            command = args[i];
        } else if (file.empty()) {
            file = args[i];
        } else {
            err << kUsage;
            return Usage;
        }
    }
    // check has no result to save, only a report, so -o is a usage error there.
    if (file.empty() || (command != "encrypt" && command != "decrypt" && command != "check") ||
        (command == "check" && outPath)) {
        err << kUsage;
        return Usage;
    }

    // Read only once the arguments are valid, so a mistyped command never waits on standard input.
    auto text = ReadInput(file, err);
    if (!text) return Failed;

    if (command == "encrypt") {
        std::string encrypted = UtilCryption::Encrypt(*text);
        // An empty result means failure only when there was something to encrypt.
        if (encrypted.empty() && !text->empty()) {
            err << "encryption failed\n";
            return Failed;
        }
        return WriteOutput(encrypted, outPath, out, err);
    }
    if (command == "decrypt") {
        auto plain = UtilCryption::Decrypt(*text);
        // Returns before any output is written, so an existing OUT file keeps its contents.
        if (!plain) {
            err << file << " is not Base64 of whole 16-byte blocks: not an encrypted file\n";
            return Failed;
        }
        return WriteOutput(*plain, outPath, out, err);
    }
    return Check(*text, file, out);
}

}  // namespace cipher_tool
