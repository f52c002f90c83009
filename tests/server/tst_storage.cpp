#include "maps/mapstore.h"
#include "pgtestdatabase.h"
#include "server.h"
#include "serverfixture.h"
#include "storage/openstorage.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A fresh, empty store of the row's kind, which a test may open more than
// once, as servers sharing it would.
class Backend
{
public:
    explicit Backend(const QString& kind)
    {
        if (kind == QLatin1String("postgresql")) {
            m_pg = std::make_unique<PgTestDatabase>();
            m_location = m_pg->url();
            m_skipReason = m_pg->skipReason();
        } else {
            m_location = m_dir.filePath(QStringLiteral("server.db"));
        }
    }

    QString skipReason() const { return m_skipReason; }
    QString location() const { return m_location; }
    const PgTestDatabase* pg() const { return m_pg.get(); }

    std::unique_ptr<Storage> open(const QString& serverName = QStringLiteral("one"))
    {
        QString error;
        std::unique_ptr<Storage> storage = StorageLocation::open(m_location, serverName, &error);
        if (!storage)
            qWarning().noquote() << "cannot open" << m_location << ":" << error;
        return storage;
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<PgTestDatabase> m_pg;
    QString m_location;
    QString m_skipReason;
};

// Opens the row's backend as `db`, or skips the row when it has none.
#define OPEN_BACKEND(backend, db)                                                                  \
    QFETCH(QString, kind);                                                                         \
    Backend backend(kind);                                                                         \
    if (!backend.skipReason().isEmpty())                                                           \
        QSKIP(qPrintable(backend.skipReason()));                                                   \
    std::unique_ptr<Storage> db = backend.open();                                                  \
    QVERIFY(db)

void backendRows()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    QTest::newRow("postgresql") << QStringLiteral("postgresql");
}

qint64 createAccount(Storage& db, const QString& nickname)
{
    Account a;
    a.nickname = nickname;
    a.passwordHash = "h";
    const std::optional<Account> created = db.createAccount(a);
    return created ? created->id : 0;
}

// Every field a save keeps, to compare one read back with what was written.
auto fields(const SavedGame& g)
{
    return std::tuple(g.id, g.mapId, g.operatorName, g.options.announcementValues(), g.seats,
                      g.engine, g.seeds, g.dice, g.elapsedMs);
}

} // namespace

// The storage calls, each run on SQLite and on PostgreSQL, which must
// answer alike.
class TestStorage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void accountsAndMasks_data() { backendRows(); }
    void accountsAndMasks();
    void storedMaps_data() { backendRows(); }
    void storedMaps();
    void ratingsFlagsAndResults_data() { backendRows(); }
    void ratingsFlagsAndResults();
    void savedGames_data() { backendRows(); }
    void savedGames();
    void locations_data();
    void locations();
    void postgresSchemaVersions();
    void postgresConnectionComesBack();
    void migrationCopiesEveryRow();
};

void TestStorage::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("tarvenix.server.info=false"));
}

void TestStorage::accountsAndMasks()
{
    // Accounts are checked through the logins (their case and flags); what
    // the registration stores besides comes back whole.
    OPEN_BACKEND(backend, db);
    const qint64 id = createAccount(*db, QStringLiteral("alice"));
    QCOMPARE(id, 1);
    Account bob;
    bob.nickname = QStringLiteral("Bob");
    bob.passwordHash = "h";
    for (int i = 0; i < 8; ++i)
        bob.contact << QStringLiteral("field %1").arg(i);
    QVERIFY(db->createAccount(bob));
    QCOMPARE(db->findAccount(QStringLiteral("BOB"))->contact, bob.contact);
    QVERIFY(!db->createAccount(bob));
    bob.nickname = QStringLiteral("bOB");
    QVERIFY(!db->createAccount(bob));
    bool failed = true;
    QVERIFY(!db->findAccount(QStringLiteral("carol"), &failed));
    QVERIFY(!failed);

    QVERIFY(db->addMask(id, QStringLiteral("zed*"), QStringLiteral("friend")));
    QVERIFY(db->addMask(id, QStringLiteral("bob@*"), QStringLiteral("enemy")));
    // A mask that is there already changes nothing; one the database refuses
    // (its account has gone) is the database's failure, which the server
    // logs apart.
    QVERIFY(!db->addMask(id, QStringLiteral("BOB@*"), QStringLiteral("enemy"), &failed));
    QVERIFY(!failed);
    QVERIFY(!db->addMask(id + 100, QStringLiteral("q*"), QStringLiteral("enemy"), &failed));
    QVERIFY(failed);
    QVERIFY(!db->addMask(id, QStringLiteral("x"), QStringLiteral("stranger")));
    // In the order they were added.
    QCOMPARE(db->masks(id).value(0).pattern, QStringLiteral("zed*"));
    QCOMPARE(db->masks(id).value(1).kind, QStringLiteral("enemy"));
    QVERIFY(db->removeMask(id, QStringLiteral("Bob@*"), QStringLiteral("enemy")));
    QVERIFY(!db->removeMask(id, QStringLiteral("bob@*"), QStringLiteral("enemy"), &failed));
    QVERIFY(!failed);
    for (int i = 1; i < Storage::MaxMasksPerAccount; ++i)
        QVERIFY(db->addMask(id, QStringLiteral("m%1").arg(i), QStringLiteral("enemy")));
    QVERIFY(!db->addMask(id, QStringLiteral("one too many"), QStringLiteral("enemy")));
    QCOMPARE(db->masks(id).size(), Storage::MaxMasksPerAccount);
}

void TestStorage::storedMaps()
{
    const MapData map = testutil::shippedMap(QStringLiteral("3-africa"));
    // Room for two maps of this size.
    const qint64 quota =
        2 * (map.index.size() + QJsonDocument(map.toJson()).toJson(QJsonDocument::Compact).size());
    OPEN_BACKEND(backend, first_db);
    const qint64 account = createAccount(*first_db, QStringLiteral("alice"));
    const int first = first_db->storeMapInSlot(account, 3, map, quota).mapId;
    QCOMPARE(first, Storage::FirstUploadedMapId);
    const int second = first_db->storeMapInSlot(account, 4, map, quota).mapId;
    QCOMPARE(second, first + 1);
    const StoredSlot third = first_db->storeMapInSlot(account, 2, map, quota);
    QVERIFY(third.overQuota && !third.mapId);
    // Replacing a full slot does not count the map it replaces.
    QVERIFY(first_db->storeMapInSlot(account, 4, map, quota).mapId > second);
    QVERIFY(!first_db->storeMapInSlot(account, 4, map, quota - 1).mapId);
    QCOMPARE(first_db->storeMapInSlot(account, 5, map, quota).mapId, 0);
    QVERIFY(first_db->setSlot(account, 0, 1));
    QVERIFY(!first_db->setSlot(account, 5, 1));
    first_db.reset();

    // Read back through a connection of its own.
    std::unique_ptr<Storage> db = backend.open();
    QVERIFY(db);
    QCOMPARE(db->mapSlots(account), (QList<int>{1, 0, 0, first, second + 1}));
    const std::optional<MapData> back = db->loadMap(first);
    QVERIFY(back);
    QCOMPARE(back->id, first);
    QCOMPARE(back->index, map.index);
    QCOMPARE(back->toJson().value(QStringLiteral("countries")),
             map.toJson().value(QStringLiteral("countries")));

    // A map goes once no slot holds it; a default map never does.
    QVERIFY(!db->removeMapIfUnused(first));
    QVERIFY(!db->removeMapIfUnused(1));
    QVERIFY(db->setSlot(account, 3, 0));
    QVERIFY(db->removeMapIfUnused(first));
    QVERIFY(!db->loadMap(first));
    QCOMPARE(db->removeUnusedMaps(), 1);
    QVERIFY(!db->loadMap(second));

    // The cache keeps the recent uploads and those a game plays on: the
    // first is used all along and the second is played on, so neither is
    // ever the one to go. An evicted map is read again by whoever needs it.
    MapStore store;
    QList<int> ids;
    store.setInUse([&](int id) { return ids.size() > 1 && id == ids[1]; });
    for (int i = 0; i < MapStore::CachedUploads + 8; ++i) {
        MapData upload = map;
        upload.name = QStringLiteral("Map %1").arg(i);
        upload.id = db->storeMapInSlot(account, i % Storage::SlotCount, upload, 1 << 30).mapId;
        ids.append(upload.id);
        QVERIFY(store.add(upload));
        QVERIFY(store.find(ids.first()));
    }
    QCOMPARE(store.cachedUploads(), MapStore::CachedUploads);
    QVERIFY(store.find(ids[1]));
    QVERIFY(!store.find(ids[2]));
    const std::optional<MapData> evicted = db->loadMap(ids[2]);
    QVERIFY(evicted);
    QCOMPARE(store.add(*evicted)->map.name, QStringLiteral("Map 2"));
}

void TestStorage::ratingsFlagsAndResults()
{
    OPEN_BACKEND(backend, db);
    const qint64 alice = createAccount(*db, QStringLiteral("alice"));
    QVERIFY(db->isWritable());
    QVERIFY(db->setPasswordHash(alice, "$argon2id$new"));
    QVERIFY(db->setAccountFlags(alice, true, false, true));
    QVERIFY(!db->setAccountFlags(alice + 100, true, true, true));
    const Account stored = *db->findAccount(QStringLiteral("alice"));
    QCOMPARE(stored.passwordHash, QByteArray("$argon2id$new"));
    QCOMPARE((std::tuple(stored.member, stored.admin, stored.banned)),
             std::tuple(true, false, true));

    QVERIFY(db->storeRobotRating({QStringLiteral("Anvil"), QStringLiteral("server"), 1490, 1, 1}));
    QVERIFY(db->storeRobotRating({QStringLiteral("Anvil"), QStringLiteral("server"), 1484, 2, 1}));

    // A finished game's ratings, result and the end of its save at once.
    SavedGame game;
    game.id = 7;
    game.mapId = 1;
    game.engine = "state";
    QVERIFY(db->saveGame(game));
    GameResult result;
    result.gameId = 7;
    result.mapId = 1;
    result.seats = QStringLiteral("alice:human,Anvil:robot");
    result.winner = QStringLiteral("alice");
    // An account gone meanwhile takes the whole write back.
    QVERIFY(!db->recordFinishedGame(result, {{alice + 100, 1516, 1, 16}}, {}));
    QCOMPARE(std::pair(db->resultCount(), int(db->savedGames().size())), std::pair(0, 1));
    // Another server sharing the database rated alice meanwhile: this game's
    // change adds to what is stored, as the robots' do; a robot without a
    // row starts from this server's reckoning.
    QVERIFY(db->setRating(alice, 1530, 4));
    QVERIFY(db->recordFinishedGame(
        result, {{alice, 1516, 1, 16}},
        {{QStringLiteral("Anvil"), 1474, 2, -16}, {QStringLiteral("Ember"), 1516, 1, 16}}));
    QVERIFY(db->storeResult(result));
    db.reset();

    db = backend.open();
    QVERIFY(db);
    QCOMPARE(db->resultCount(), 2);
    QVERIFY(db->savedGames().isEmpty());
    QCOMPARE((std::pair(db->findAccount(QStringLiteral("ALICE"))->rating,
                        db->findAccount(QStringLiteral("alice"))->games)),
             std::pair(1546, 5));
    QList<RobotInfo> robots{{QStringLiteral("ANVIL"), QStringLiteral("server"), 1500, 0, 1},
                            {QStringLiteral("Ember"), QStringLiteral("server"), 1500, 0, 2}};
    db->loadRobotRatings(robots);
    QCOMPARE(std::pair(robots[0].rating, robots[0].games), std::pair(1468, 3));
    QCOMPARE(std::pair(robots[1].rating, robots[1].games), std::pair(1516, 1));
}

void TestStorage::savedGames()
{
    OPEN_BACKEND(backend, db);
    const qint64 alice = createAccount(*db, QStringLiteral("alice"));
    const MapData map = testutil::shippedMap(QStringLiteral("3-africa"));
    const int mapId = db->storeMapInSlot(alice, 0, map, 1 << 30).mapId;
    QVERIFY(mapId > 0);

    SavedGame game;
    game.id = 12;
    game.mapId = mapId;
    // Text as the statements' parameters carry it, quotes and all.
    game.operatorName = QStringLiteral("al'i\"ce\\{,}");
    game.options.capitals = true;
    game.options.timeout = 90;
    game.options.minRating = -200;
    game.engine = QByteArray("\x00\x01\xff\x7f state", 11);
    // Seeds use all 64 bits; the databases keep them as signed numbers.
    game.seeds = {0xfedcba9876543210ULL, 17};
    game.dice = {1, 0xffffffffffffffffULL};
    game.elapsedMs = 123456789012LL;
    SavedSeat human{0, false, QStringLiteral("alice"), alice, QStringLiteral("Anvil"), false, {}};
    SavedSeat robot{3, true, QStringLiteral("Bramble"), 0, {}, true, {0x8000000000000001ULL, 5}};
    game.seats = {human, robot, {4, true, QStringLiteral("Cinder"), 0, {}, false, {2, 2}}};
    QVERIFY(db->saveGame(game));
    // A later save replaces the game and its seats; games saved together
    // go in all at once, or none when one of them cannot.
    game.seats.removeLast();
    game.elapsedMs += 1000;
    SavedGame other;
    other.id = 3;
    other.mapId = 1;
    SavedGame unreadable = other;
    unreadable.id = 4;
    other.engine = "x";
    QVERIFY(!db->saveGames({game, other, unreadable}));
    QCOMPARE(db->savedGames().value(0).elapsedMs, game.elapsedMs - 1000);
    QVERIFY(db->saveGames({game, other}));
    // Saves that only move the game on: a robot drew, the state changed.
    game.seats[1].random.drawn += 1;
    game.engine += '+';
    QVERIFY(db->saveGames({game}));
    // One that fails forgets what it wrote, so that a later save with the
    // same seats as that one writes them all the same.
    game.seats[1].random.drawn += 1;
    QVERIFY(!db->saveGames({game, unreadable}));
    game.engine += '+';
    QVERIFY(db->saveGames({game}));
    // Removed past this connection (as a finished game's result would), a
    // game saved again with one seat changed is written whole.
    {
        std::unique_ptr<Storage> past = backend.open();
        QVERIFY(past && past->removeSavedGame(game.id));
    }
    game.seats[1].random.drawn += 1;
    QVERIFY(db->saveGames({game}));
    // The map stays while a saved game is played on it.
    QVERIFY(db->setSlot(alice, 0, 0));
    QCOMPARE(db->removeUnusedMaps(), 0);
    db.reset();

    db = backend.open();
    QVERIFY(db);
    const QList<SavedGame> saved = db->savedGames();
    QCOMPARE(saved.size(), 2);
    QCOMPARE(saved[0].id, 3);
    QCOMPARE(fields(saved[1]), fields(game));

    // Servers sharing a PostgreSQL database each take up their own games;
    // an SQLite file is one server's.
    std::unique_ptr<Storage> second = backend.open(QStringLiteral("two"));
    QVERIFY(second);
    QCOMPARE(second->savedGames().size(), backend.pg() ? 0 : 2);

    QVERIFY(db->removeSavedGame(12));
    QCOMPARE(db->removeUnusedMaps(), 1);
    QCOMPARE(db->savedGames().size(), 1);
}

void TestStorage::locations_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<bool>("postgres");
    QTest::addColumn<QString>("logged");

    QTest::newRow("file") << "/var/lib/x.db" << false << "/var/lib/x.db";
    QTest::newRow("file named like a scheme") << "postgresql.db" << false << "postgresql.db";
    QTest::newRow("password hidden") << "postgresql://tvx:s3cret@db.example.org:5433/tvx" << true
                                     << "postgresql://tvx:***@db.example.org:5433/tvx";
    QTest::newRow("no password") << "postgres://tvx@db/tvx" << true << "postgres://tvx@db/tvx";
}

void TestStorage::locations()
{
    QFETCH(QString, location);
    QFETCH(bool, postgres);
    QFETCH(QString, logged);
    QCOMPARE(StorageLocation::isPostgres(location), postgres);
    QCOMPARE(StorageLocation::forLog(location), logged);
}

void TestStorage::postgresSchemaVersions()
{
    Backend backend(QStringLiteral("postgresql"));
    if (!backend.skipReason().isEmpty())
        QSKIP(qPrintable(backend.skipReason()));
    const PgTestDatabase& pg = *backend.pg();
    QVERIFY(backend.open());
    // Opening a current database again changes nothing.
    QVERIFY(backend.open());
    QCOMPARE(pg.sql({QStringLiteral("SELECT version FROM schema_version")}),
             QStringList{QStringLiteral("3")});

    QVERIFY(pg.sql({QStringLiteral("UPDATE schema_version SET version = 4")}));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot open")));
    QVERIFY(!backend.open());
    QString error;
    QVERIFY(!StorageLocation::open(pg.url(), QStringLiteral("one"), &error));
    QVERIFY2(error.contains(QStringLiteral("newer")), qPrintable(error));

    // A server that cannot log in says so, and never shows the password.
    QString wrong = pg.url();
    wrong.replace(QRegularExpression(QStringLiteral(":[^:@/]*@")), QStringLiteral(":wrong@"));
    QVERIFY(!StorageLocation::open(wrong, QStringLiteral("one"), &error));
    QVERIFY2(error.contains(QStringLiteral("password")), qPrintable(error));
    QVERIFY(!StorageLocation::forLog(wrong).contains(QStringLiteral("wrong")));
}

void TestStorage::postgresConnectionComesBack()
{
    Backend backend(QStringLiteral("postgresql"));
    if (!backend.skipReason().isEmpty())
        QSKIP(qPrintable(backend.skipReason()));
    std::unique_ptr<Storage> db = backend.open();
    QVERIFY(db);
    QVERIFY(createAccount(*db, QStringLiteral("alice")));
    QLoggingCategory::setFilterRules(QStringLiteral("tarvenix.server.info=false\n"
                                                    "tarvenix.server.warning=false"));
    // Reads and writes after the database dropped the connection go
    // through on a new one.
    QVERIFY(backend.pg()->dropConnections());
    QVERIFY(db->findAccount(QStringLiteral("alice")));
    QVERIFY(backend.pg()->dropConnections());
    QVERIFY(createAccount(*db, QStringLiteral("bob")) > 0);
    QVERIFY(backend.pg()->dropConnections());
    QVERIFY(db->addMask(1, QStringLiteral("b*"), QStringLiteral("friend")));
    QCOMPARE(db->masks(1).size(), 1);
}

void TestStorage::migrationCopiesEveryRow()
{
    Backend target(QStringLiteral("postgresql"));
    if (!target.skipReason().isEmpty())
        QSKIP(qPrintable(target.skipReason()));
    // A file with a row of every kind, and ids SQLite had given out and
    // taken back.
    Backend source(QStringLiteral("sqlite"));
    const QString file = source.location();
    {
        std::unique_ptr<Storage> db = source.open();
        QVERIFY(db);
        Account alice;
        alice.nickname = QStringLiteral("Alice");
        alice.passwordHash = "$argon2id$v=19$m=8,t=1,p=1$salt$hash";
        for (int i = 0; i < 8; ++i)
            alice.contact << QStringLiteral("fïeld %1").arg(i);
        alice.smilie = QStringLiteral(":)");
        const qint64 a = db->createAccount(alice)->id;
        QVERIFY(db->setAccountFlags(a, true, true, false));
        const qint64 b = createAccount(*db, QStringLiteral("bob"));
        QVERIFY(db->addMask(a, QStringLiteral("z*"), QStringLiteral("enemy")));
        QVERIFY(db->addMask(a, QStringLiteral("bob"), QStringLiteral("friend")));
        const MapData map = testutil::shippedMap(QStringLiteral("3-africa"));
        QVERIFY(db->storeMapInSlot(a, 2, map, 1 << 30).mapId);
        QVERIFY(db->storeMapInSlot(b, 4, map, 1 << 30).mapId);
        QVERIFY(db->setSlot(b, 4, 2));
        QCOMPARE(db->removeUnusedMaps(), 1);
        QVERIFY(db->setSlot(b, 0, 1));
        SavedGame game;
        game.id = 5;
        game.mapId = Storage::FirstUploadedMapId;
        game.operatorName = QStringLiteral("Alice");
        game.options.blind = true;
        game.engine = QByteArray("\x00\xff engine", 9);
        game.seeds = {0xfedcba9876543210ULL, 3};
        game.seats = {{0, false, QStringLiteral("Alice"), a, {}, false, {}},
                      {1, true, QStringLiteral("Anvil"), 0, {}, true, {0x8000000000000001ULL, 9}}};
        QVERIFY(db->saveGame(game));
        GameResult result;
        result.gameId = 4;
        result.mapId = 1;
        result.mapName = QStringLiteral("World");
        result.seats = QStringLiteral("bob:human,Anvil:robot");
        result.winner = QStringLiteral("Anvil");
        result.turns = 31;
        result.rounds = 16;
        result.durationSeconds = 300;
        QVERIFY(db->recordFinishedGame(result, {{b, 1484, 1, -16}},
                                       {{QStringLiteral("Anvil"), 1516, 1, 16}}));
    }
    QFile original(file);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray before =
        QCryptographicHash::hash(original.readAll(), QCryptographicHash::Sha256);
    original.close();

    const auto migrate = [&](QByteArray* out) {
        QProcess program;
        program.start(qEnvironmentVariable("TARVENIX_RUN_DIR") + QStringLiteral("/tarvenix-server"),
                      {QStringLiteral("--db"), file, QStringLiteral("--port"),
                       QStringLiteral("8822"), QStringLiteral("--migrate-to"), target.pg()->url()});
        if (!program.waitForFinished(30000))
            return -1;
        *out = program.readAllStandardOutput() + program.readAllStandardError();
        return program.exitCode();
    };
    QByteArray said;
    QCOMPARE(migrate(&said), 0);
    QVERIFY2(said.contains("copied 2 accounts, 2 masks, 1 map, 3 slots, 1 robot rating, "
                           "1 result, 1 saved game, 2 saved seats from "),
             said.constData());
    QVERIFY(!said.contains(":tvx@"));
    // A second time the database is not empty, and nothing is copied.
    QCOMPARE(migrate(&said), 1);
    QVERIFY2(said.contains("not empty"), said.constData());
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(QCryptographicHash::hash(original.readAll(), QCryptographicHash::Sha256), before);

    // Field by field, as the server reads them.
    std::unique_ptr<Storage> from = source.open(Server::storageName({}));
    std::unique_ptr<Storage> to = target.open(Server::storageName({}));
    QVERIFY(from && to);
    for (const char* nickname : {"alice", "bob"}) {
        const Account x = *from->findAccount(QLatin1String(nickname));
        const Account y = *to->findAccount(QLatin1String(nickname));
        QCOMPARE((std::tuple(y.id, y.nickname, y.passwordHash, y.contact, y.rating, y.games,
                             y.level, y.member, y.admin, y.banned, y.smilie)),
                 (std::tuple(x.id, x.nickname, x.passwordHash, x.contact, x.rating, x.games,
                             x.level, x.member, x.admin, x.banned, x.smilie)));
        QCOMPARE(to->mapSlots(y.id), from->mapSlots(x.id));
        const QList<StoredMask> xm = from->masks(x.id);
        const QList<StoredMask> ym = to->masks(y.id);
        QCOMPARE(ym.size(), xm.size());
        for (int i = 0; i < xm.size(); ++i)
            QCOMPARE(std::pair(ym[i].pattern, ym[i].kind), std::pair(xm[i].pattern, xm[i].kind));
    }
    const std::optional<MapData> map = to->loadMap(Storage::FirstUploadedMapId);
    QVERIFY(map);
    QCOMPARE(map->index, from->loadMap(Storage::FirstUploadedMapId)->index);
    QCOMPARE(map->toJson(), from->loadMap(Storage::FirstUploadedMapId)->toJson());
    QList<RobotInfo> robots{{QStringLiteral("Anvil"), QStringLiteral("server"), 1500, 0, 1}};
    to->loadRobotRatings(robots);
    QCOMPARE(std::pair(robots[0].rating, robots[0].games), std::pair(1516, 1));
    QCOMPARE(target.pg()->sql({QStringLiteral(
                 "SELECT concat_ws('|', id, game_id, map_id, map_name, seats, winner, turns,"
                 " rounds, duration_seconds) FROM results")}),
             QStringList{QStringLiteral("1|4|1|World|bob:human,Anvil:robot|Anvil|31|16|300")});
    const QList<SavedGame> saved = to->savedGames();
    QCOMPARE(saved.size(), 1);
    QCOMPARE(fields(saved.first()), fields(from->savedGames().value(0)));

    // New rows are numbered after the copied ones, and after the map SQLite
    // had numbered and removed.
    QCOMPARE(createAccount(*to, QStringLiteral("carol")), 3);
    QCOMPARE(to->storeMapInSlot(3, 0, *map, 1 << 30).mapId, Storage::FirstUploadedMapId + 2);
}

QTEST_GUILESS_MAIN(TestStorage)
#include "tst_storage.moc"
