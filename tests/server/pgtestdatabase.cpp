#include "pgtestdatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>

#include <optional>

namespace {

QSqlDatabase connectionTo(const QString& url, const QString& name)
{
    const QUrl u(url);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(u.host());
    db.setPort(u.port(5432));
    db.setUserName(u.userName());
    db.setPassword(u.password());
    db.setDatabaseName(u.path().mid(1));
    return db;
}

// Runs the statements on one connection to `url` and closes it.
std::optional<QStringList> runOn(const QString& url, const QStringList& statements,
                                 QString* error = nullptr)
{
    const QString name = QUuid::createUuid().toString();
    std::optional<QStringList> rows;
    {
        QSqlDatabase db = connectionTo(url, name);
        if (db.open()) {
            QSqlQuery q(db);
            rows = QStringList();
            for (const QString& statement : statements) {
                rows->clear();
                if (!q.exec(statement)) {
                    if (error)
                        *error = q.lastError().text();
                    rows.reset();
                    break;
                }
                while (q.isSelect() && q.next())
                    rows->append(q.value(0).toString());
            }
        } else if (error) {
            *error = db.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

} // namespace

PgTestDatabase::PgTestDatabase()
{
    const QString base = qEnvironmentVariable(Variable);
    if (base.isEmpty()) {
        m_skipReason = QStringLiteral(
            "no PostgreSQL to test on: run the tests under tools/pg-test-cluster, or set "
            "TARVENIX_TEST_PG=postgresql://USER:PASSWORD@HOST:PORT/DBNAME (a role that may "
            "create databases)");
        return;
    }
    m_name = QStringLiteral("tvx_test_%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    QString error;
    if (!runOn(base, {QStringLiteral("CREATE DATABASE %1").arg(m_name)}, &error)) {
        m_skipReason = QStringLiteral("cannot create a database on %1: %2").arg(base, error);
        m_name.clear();
        return;
    }
    QUrl u(base);
    u.setPath(QLatin1Char('/') + m_name);
    m_url = u.toString();
}

PgTestDatabase::~PgTestDatabase()
{
    if (!m_name.isEmpty())
        runOn(qEnvironmentVariable(Variable),
              {QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name)});
}

std::optional<QStringList> PgTestDatabase::sql(const QStringList& statements) const
{
    if (m_url.isEmpty())
        return std::nullopt;
    return runOn(m_url, statements);
}

bool PgTestDatabase::dropConnections() const
{
    return runOn(m_url, {QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
                                        " WHERE datname = current_database()"
                                        " AND pid <> pg_backend_pid()")})
        .has_value();
}

PgTestDatabase::TableLock::TableLock(const QString& location, const QString& table)
    : m_name(QUuid::createUuid().toString())
{
    if (!location.startsWith(QLatin1String("postgresql:"))) {
        // A SQLite file has one lock for all its tables: its writer's.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(location);
        m_held = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE"));
        return;
    }
    QSqlDatabase db = connectionTo(location, m_name);
    if (!db.open() || !db.transaction())
        return;
    QSqlQuery q(db);
    m_held = q.exec(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(table));
}

PgTestDatabase::TableLock::~TableLock()
{
    release();
    QSqlDatabase::removeDatabase(m_name);
}

void PgTestDatabase::TableLock::release()
{
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.isOpen()) {
        db.rollback();
        db.close();
    }
    m_held = false;
}
