#pragma once

#include "sqlstorage.h"

#include <QElapsedTimer>
#include <QHash>

#include <functional>
#include <memory>

class QSqlDatabase;
class QSqlQuery;

// Storage in a PostgreSQL database that several servers may share: the
// accounts, masks, slots, maps and ratings are everybody's, each server's
// saved games are its own (kept under its name). Every change runs in its
// own transaction; a lost connection is opened again, and a change that
// failed before its commit is tried once more on the new one.
class PostgresStorage : public SqlStorage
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

    // A statement the database has not answered within this many
    // milliseconds is given up and fails (a lock held elsewhere, a network
    // that stopped carrying packets); 0 waits as long as it takes. Set
    // before open(); a connection made again keeps it.
    void setDeadline(int ms) { m_deadlineMs = ms; }
    // serverName keeps this server's saved games apart from those of the
    // others on the same database.
    bool open(const QString& url, const QString& serverName, QString* error);
    void close();

    bool isWritable() override;
    // A statement of a request short of time gets what is left of it, down
    // to MinStatementMs; the others the whole deadline.
    void setTimeLeft(int ms) override;
    static constexpr int MinStatementMs = 100;
    // The reads and writes of every login and finished game, with their
    // statements prepared once per connection.
    std::optional<Account> findAccount(const QString& nickname, bool* failed = nullptr) override;
    bool recordFinishedGame(const GameResult& result, const QList<RatedAccount>& accounts,
                            const QList<RatedRobot>& robots) override;
    void loadRobotRatings(QList<RobotInfo>& robots) override;
    bool saveGame(const SavedGame& game) override;
    bool saveGames(const QList<SavedGame>& games) override;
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
    bool inTransaction(const std::function<bool()>& work) override;
    // The same for reads.
    bool reading(const std::function<bool()>& work) override;
    // After a failure: whether the connection is gone, and if so whether a
    // new one could be made.
    bool reconnectIfLost();
    bool deleteSavedGame(int id) override;
    bool writeSavedGame(const SavedGame& game) override;
    // Writes the games in a few statements whatever their number: their
    // rows at once, and of their seats those that changed since the last
    // save this connection committed (all of them for a game it has not
    // written, whose other seats go).
    bool writeSavedGames(const QList<SavedGame>& games);
    // A statement prepared once on the connection; a connection made again
    // prepares it anew.
    // Nothing when the database refused to prepare it.
    QSqlQuery* prepared(std::unique_ptr<QSqlQuery>& query, const QString& sql);
    void forgetStatements();

    QString m_url;
    QString m_serverName;
    int m_deadlineMs = 0;
    // The connection's statement_timeout now.
    int m_statementMs = 0;
    // A database that is down is asked again at most once a second after a
    // failed attempt, so that every request does not wait for the timeout.
    QElapsedTimer m_lastFailedConnect;
    // Statements prepared once: each preparation and its release cost a
    // round trip of their own.
    std::unique_ptr<QSqlQuery> m_findAccount;
    std::unique_ptr<QSqlQuery> m_rateAccount;
    std::unique_ptr<QSqlQuery> m_rateRobot;
    std::unique_ptr<QSqlQuery> m_insertResult;
    std::unique_ptr<QSqlQuery> m_deleteGame;
    std::unique_ptr<QSqlQuery> m_upsertGames;
    std::unique_ptr<QSqlQuery> m_clearSeats;
    std::unique_ptr<QSqlQuery> m_upsertSeats;
    // The last save of each game this connection committed, as the
    // database holds it.
    QHash<int, SavedGame> m_written;
};
