#pragma once
// The balance tables (projectiles, submarines, missions), read once at start-up from the
// "Table/" resources and kept in file order for the life of the process.
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.hpp"
#include "tables/IntMap.hpp"
#include "tables/TBMission.hpp"
#include "tables/TBProjectile.hpp"
#include "tables/TBSubmarine.hpp"
#include "tables/TableReader.hpp"

class TBManager : public Singleton<TBManager> {
  public:
    static constexpr std::string_view FilePath = "Table/";

    // Reads the tables the first time; later calls do nothing.
    void Init();
    void Load();

    const TBProjectile* GetProjectile(int projectileId) const {
        return m_projectiles.Find(projectileId);
    }
    const TBSubmarine* GetSubmarine(int submarineId) const {
        return m_submarines.Find(submarineId);
    }
    const TBMission* GetMission(int missionId) const { return m_missions.Find(missionId); }
    const IntMap<TBMission>& GetMissions() const { return m_missions; }
    const IntMap<TBProjectile>& GetProjectiles() const { return m_projectiles; }
    const IntMap<TBSubmarine>& GetSubmarines() const { return m_submarines; }

    // The table's JSON text: decrypted in a normal build, the plain source with the debug
    // flag. Throws TableError for a missing resource or text that does not decrypt; logs
    // "not exist file:" and returns "" for an empty table.
    static std::string LoadTable(std::string_view fileName);

    // Rows by "Id" in file order. On a failure the error is logged and the rows read before
    // the failing one are returned.
    template <class T>
    static IntMap<T> LoadToDictionary(std::string_view fileName);

    // The rows of a table's JSON text, with the same failure rule (tools, fuzzing).
    template <class T>
    static IntMap<T> ReadDictionary(std::string_view json, std::string_view fileName);

    // The table as a list of rows; empty (with the error logged) on any failure.
    template <class T>
    static std::vector<T> Load(std::string_view fileName);
    static std::vector<TableReader::Json> LoadRows(std::string_view fileName);

  private:
    friend class Singleton<TBManager>;
    TBManager() = default;

    bool m_isInit = false;
    IntMap<TBProjectile> m_projectiles;
    IntMap<TBSubmarine> m_submarines;
    IntMap<TBMission> m_missions;
};

extern template IntMap<TBProjectile> TBManager::LoadToDictionary<TBProjectile>(std::string_view);
extern template IntMap<TBSubmarine> TBManager::LoadToDictionary<TBSubmarine>(std::string_view);
extern template IntMap<TBMission> TBManager::LoadToDictionary<TBMission>(std::string_view);
extern template IntMap<TBProjectile> TBManager::ReadDictionary<TBProjectile>(std::string_view,
                                                                             std::string_view);
extern template IntMap<TBSubmarine> TBManager::ReadDictionary<TBSubmarine>(std::string_view,
                                                                           std::string_view);
extern template IntMap<TBMission> TBManager::ReadDictionary<TBMission>(std::string_view,
                                                                       std::string_view);
extern template std::vector<TBProjectile> TBManager::Load<TBProjectile>(std::string_view);
extern template std::vector<TBSubmarine> TBManager::Load<TBSubmarine>(std::string_view);
extern template std::vector<TBMission> TBManager::Load<TBMission>(std::string_view);
