/*
 * Loads JSON tables into typed containers. Init fills three maps once through LoadToDictionary,
 * which gets the text from LoadTable and passes it to ReadDictionary. LoadTable reports a missing,
 * unreadable or undecryptable resource by throwing, and the loaders that call it catch and log.
 * They differ in what survives an error: a map keeps the rows read before it, while the list
 * loaders return everything or nothing.
 */
#include "tables/TBManager.hpp"

#include <exception>

#include "core/GlobalApp.hpp"
#include "core/UtilCryption.hpp"
#include "platform/services/Files.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Resources.hpp"

namespace {

// A JSON parse error tells the position but not the table, so the file name is appended here.
void LogFailure(const std::exception& e, std::string_view fileName) {
    dr::Log::Error(std::string(e.what()) + " FileName:" + std::string(fileName));
}

// Catches nothing itself: a missing resource, bad JSON or a wrong top-level type all reach the
// caller's handler, which then clears its rows.
TableReader::Json ParseArray(std::string_view fileName) {
    const std::string text = TBManager::LoadTable(fileName);
    TableReader::Json doc = TableReader::Json::parse(text);
    if (!doc.is_array()) throw TableError("the table is not a JSON array");
    return doc;
}

}  // namespace

void TBManager::Init() {
    if (m_isInit) return;
    Load();
    // Load catches standard exceptions, so this is reached even when a table failed, and a later
    // Init does not try it again.
    m_isInit = true;
}

void TBManager::Load() {
    // LoadToDictionary logs and keeps what it read, so one bad table leaves the others intact.
    try {
        m_projectiles = LoadToDictionary<TBProjectile>("projectile");
        m_submarines = LoadToDictionary<TBSubmarine>("submarine");
        m_missions = LoadToDictionary<TBMission>("mission");
    } catch (const std::exception& e) {
        dr::Log::Error(e.what());
    }
}

std::string TBManager::LoadTable(std::string_view fileName) {
    const std::string name(fileName);
    std::optional<std::string> path;
    if (GlobalApp::isDebug) {
        path = dr::Resources::Find("tables/" + name, {".json"});
    } else {
        path = dr::Resources::Find(std::string(FilePath) + name, {".txt"});
    }
    if (!path)
        throw TableError("the table resource " + std::string(FilePath) + name + " is missing");
    std::optional<std::string> text = dr::Files::ReadText(*path);
    if (!text) throw TableError("the table resource " + *path + " cannot be read");

    if (!GlobalApp::isDebug) {
        text = UtilCryption::Decrypt(*text);
        if (!text) throw TableError("the table resource " + *path + " is not valid encrypted text");
    }
    // Empty text is logged but not thrown; the callers then parse "", which throws and adds their
    // own log line.
    if (text->empty()) {
        dr::Log::Error("not exist file:" + name);
        return {};
    }
    return std::move(*text);
}

// Loading has its own try block, so a resource that cannot be had gives an empty map without
// reaching the parser.
template <class T>
IntMap<T> TBManager::LoadToDictionary(std::string_view fileName) {
    std::string text;
    try {
        text = LoadTable(fileName);
    } catch (const std::exception& e) {
        LogFailure(e, fileName);
        return {};
    }
    return ReadDictionary<T>(text, fileName);
}

template <class T>
IntMap<T> TBManager::ReadDictionary(std::string_view json, std::string_view fileName) {
    // Declared outside the try so the rows added before an error are still returned. With Ids 1,
    // 2, 2, 3 the map ends up holding 1 and the first 2, and 3 is not read.
    IntMap<T> map;
    try {
        const TableReader::Json doc = TableReader::Json::parse(json);
        if (!doc.is_array()) throw TableError("the table is not a JSON array");
        for (const auto& row : doc) {
            const int key = TableReader::ReadId(row);
            T value = TableReader::ReadRow<T>(row);
            // Add refuses a key it already has and leaves the stored entry untouched; the key is a
            // separate int, so the message can still use it after the value is moved.
            if (!map.Add(key, std::move(value))) {
                throw TableError("the Id " + std::to_string(key) + " appears twice");
            }
        }
    } catch (const std::exception& e) {
        LogFailure(e, fileName);
    }
    return map;
}

template <class T>
std::vector<T> TBManager::Load(std::string_view fileName) {
    std::vector<T> rows;
    try {
        const TableReader::Json doc = ParseArray(fileName);
        rows.reserve(doc.size());
        for (const auto& row : doc)
            rows.push_back(TableReader::ReadRow<T>(row));
    } catch (const std::exception& e) {
        LogFailure(e, fileName);
        // A list with a bad row would be silently short, so the rows before it are dropped too,
        // unlike in ReadDictionary.
        rows.clear();
    }
    return rows;
}

std::vector<TableReader::Json> TBManager::LoadRows(std::string_view fileName) {
    std::vector<TableReader::Json> rows;
    try {
        const TableReader::Json doc = ParseArray(fileName);
        for (const auto& row : doc) {
            // No typed reader runs here to check the row, so its shape is tested by hand.
            if (!row.is_object()) throw TableError("a row is not a JSON object");
            // Copied, because the parsed document ends with the try block while the rows go to the
            // caller.
            rows.push_back(row);
        }
    } catch (const std::exception& e) {
        dr::Log::Error(e.what());
        rows.clear();
    }
    return rows;
}

// The template bodies are in this .cpp, so other files can link only to the instantiations listed
// here. A new row type needs its own line for each of the three templates it uses, or the build
// fails at link time.
template IntMap<TBProjectile> TBManager::LoadToDictionary<TBProjectile>(std::string_view);
template IntMap<TBSubmarine> TBManager::LoadToDictionary<TBSubmarine>(std::string_view);
template IntMap<TBMission> TBManager::LoadToDictionary<TBMission>(std::string_view);
template IntMap<TBProjectile> TBManager::ReadDictionary<TBProjectile>(std::string_view,
                                                                      std::string_view);
template IntMap<TBSubmarine> TBManager::ReadDictionary<TBSubmarine>(std::string_view,
                                                                    std::string_view);
template IntMap<TBMission> TBManager::ReadDictionary<TBMission>(std::string_view, std::string_view);
template std::vector<TBProjectile> TBManager::Load<TBProjectile>(std::string_view);
template std::vector<TBSubmarine> TBManager::Load<TBSubmarine>(std::string_view);
template std::vector<TBMission> TBManager::Load<TBMission>(std::string_view);
