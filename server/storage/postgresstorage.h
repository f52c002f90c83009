#pragma once

#include "storage.h"

#include <QElapsedTimer>

#include <functional>
#include <memory>

class QSqlDatabase;
class QSqlQuery;

// Storage in a PostgreSQL database that several servers may share: the
// accounts, masks, slots, maps and ratings are everybody's, each server's
// saved games are its own (kept under its name). Every change runs in its
// own transaction; a lost connection is opened again, and a change that
// failed before its commit is tried once more on the new one.
class PostgresStorage : public Storage
{
public:
    // The same steps as the SQLite file's, in PostgreSQL's terms.
    static constexpr int SchemaVersion = 3;

    PostgresStorage();
    ~PostgresStorage() override;
    PostgresStorage(const PostgresStorage&) = delete;
    PostgresStorage& operator=(const PostgresStorage&) = delete;

    // postgresql://USER[:PASSWORD]@HOST[:PORT]/DBNAME (postgres:// too),
    // with libpq's parameters after a `?` (sslmode=require, ...). Without a
    // password libpq takes PGPASSWORD or ~/.pgpass.
    static bool isUrl(const QString& location);
    // The URL with its password replaced, for the log.
    static QString maskedUrl(const QString& url);

    // serverName keeps this server's saved games apart from those of the
    // others on the same database.
    bool open(const QString& url, const QString& serverName, QString* error);
    void close();

    std::optional<Account> findAccount(const QString& nickname, bool* failed = nullptr) override;
    std::optional<Account> createAccount(const Account& account) override;
    bool setPasswordHash(qint64 accountId, const QByteArray& hash) override;
    bool setRating(qint64 accountId, int rating, int games) override;
    bool setAccountFlags(qint64 accountId, bool member, bool admin, bool banned) override;
    bool isWritable() override;

    QList<StoredMask> masks(qint64 accountId) override;
    bool addMask(qint64 accountId, const QString& pattern, const QString& kind) override;
    bool removeMask(qint64 accountId, const QString& pattern, const QString& kind) override;

    QList<int> mapSlots(qint64 accountId) override;
    bool setSlot(qint64 accountId, int slot, int mapId) override;
    StoredSlot storeMapInSlot(qint64 accountId, int slot, const MapData& map,
                              qint64 maxAccountBytes) override;
    bool removeMapIfUnused(int id) override;
    int removeUnusedMaps() override;
    std::optional<MapData> loadMap(int id) override;

    void loadRobotRatings(QList<RobotInfo>& robots) override;
    bool storeRobotRating(const RobotInfo& robot) override;
    bool storeResult(const GameResult& result) override;
    int resultCount() override;
    bool recordFinishedGame(const GameResult& result, const QList<RatedAccount>& accounts,
                            const QList<RobotInfo>& robots) override;

    bool saveGame(const SavedGame& game) override;
    bool saveGames(const QList<SavedGame>& games) override;
    bool removeSavedGame(int id) override;
    QList<SavedGame> savedGames() override;

    // Runs `work` on the connection in one transaction, committed only
    // when it returns true: for copying a whole database in.
    bool bulkTransaction(const std::function<bool(QSqlDatabase&)>& work);

    bool renewLease(int seconds, bool starting) override;
    bool claimLogin(const QString& nickname) override;
    void releaseLogin(const QString& nickname) override;

private:
    bool connect(QString* error);
    bool createSchema(QString* error);
    // Runs `work` in a transaction; when it fails because the connection
    // was lost, connects again and runs it once more. A failed commit is
    // not repeated: it may have gone through.
    bool inTransaction(const std::function<bool()>& work);
    // The same for reads.
    bool reading(const std::function<bool()>& work);
    // After a failure: whether the connection is gone, and if so whether a
    // new one could be made.
    bool reconnectIfLost();
    bool exec(const QString& sql, QString* error = nullptr);
    bool run(QSqlQuery& q);
    bool writeRating(const RatedAccount& account);
    bool writeRobotRating(const RobotInfo& robot);
    bool writeResult(const GameResult& result);
    bool deleteSavedGame(int id);
    bool writeSavedGame(const SavedGame& game);

    QString m_connectionName;
    QString m_url;
    QString m_serverName;
    std::unique_ptr<QSqlDatabase> m_db;
    // A database that is down is asked again at most once a second after a
    // failed attempt, so that every request does not wait for the timeout.
    QElapsedTimer m_lastFailedConnect;
};
