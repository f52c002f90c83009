#include "ops/admincommands.h"
#include "ops/adminsocket.h"
#include "ops/journallog.h"
#include "ops/metrics.h"
#include "ops/metricsserver.h"
#include "ops/serverconfig.h"
#include "ops/systemdnotifier.h"
#include "server.h"
#include "serverlogging.h"
#include "serverpaths.h"
#include "storage/openstorage.h"
#include "storage/storagemigration.h"

#include "datadirectories.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Signals reach the event loop as one byte each through a socket pair: the
// signal's number.
int signalPipe[2] = {-1, -1};

void onSignal(int number)
{
    const char byte = char(number);
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

} // namespace

int main(int argc, char* argv[])
{
    // Qt's own poll-based event dispatcher handles hundreds of sockets whose
    // write notifiers come and go with every message far more cheaply than
    // the GLib one, which walks a list per change.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarvenix-server"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    // The journal stamps its lines itself and wants their priority.
    if (!JournalLog::install())
        qSetMessagePattern(
            QStringLiteral("%{time yyyy-MM-dd hh:mm:ss.zzz} %{if-warning}warning: %{endif}"
                           "%{if-critical}error: %{endif}%{message}"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The Tarvenix game server: accounts, lobby, chat and games."));
    parser.addHelpOption();
    parser.addVersionOption();
    ServerConfig config;
    config.addOptions(parser);
    const QCommandLineOption migrateTo(
        QStringLiteral("migrate-to"),
        QStringLiteral("Copy the SQLite database (--db) into the empty PostgreSQL database at the "
                       "URL, then exit; the file is left as it is."),
        QStringLiteral("url"));
    parser.addOption(migrateTo);
    parser.process(app);

    QString error;
    if (!config.setCommandLine(parser, &error)) {
        qCritical("%s", qPrintable(error));
        return 2;
    }
    std::optional<ServiceSettings> settings = config.load(&error);
    if (!settings) {
        qCritical("%s", qPrintable(error));
        return 2;
    }
    // The database and the maps go where they were told, otherwise beside
    // the program in a build, or into the installed places.
    const QString programDirectory = QCoreApplication::applicationDirPath();
    const ServerPaths paths = ServerPaths::choose(
        {programDirectory, DataDirectories::installedDataDirectory(programDirectory),
         settings->server.dataDirectory, settings->server.databasePath,
         qEnvironmentVariable("STATE_DIRECTORY"), ServerPaths::userStateDirectory()});
    if (!paths.createDirectory.isEmpty() && !QFileInfo::exists(paths.createDirectory)) {
        // The database holds the password hashes: the directory is the user's alone.
        if (!QDir().mkpath(paths.createDirectory) ||
            !QFile::setPermissions(paths.createDirectory, QFileDevice::ReadOwner |
                                                              QFileDevice::WriteOwner |
                                                              QFileDevice::ExeOwner)) {
            qCritical("cannot create %s", qPrintable(paths.createDirectory));
            return 1;
        }
    }
    settings->server.databasePath = paths.databasePath;
    settings->server.dataDirectory = paths.dataDirectory;

    if (parser.isSet(migrateTo)) {
        const QString url = parser.value(migrateTo);
        const QString file = settings->server.databasePath;
        if (!StorageLocation::isPostgres(url) || StorageLocation::isPostgres(file)) {
            qCritical("--migrate-to copies an SQLite file (--db FILE) into a PostgreSQL database "
                      "(postgresql://USER[:PASSWORD]@HOST[:PORT]/DBNAME)");
            return 2;
        }
        QStringList copied;
        if (!StorageMigration::copySqliteToPostgres(
                file, url, Server::storageName(settings->server), &copied, &error)) {
            qCritical("nothing copied from %s to %s: %s", qPrintable(file),
                      qPrintable(StorageLocation::forLog(url)), qPrintable(error));
            return 1;
        }
        std::printf("copied %s from %s to %s\n", qPrintable(copied.join(QStringLiteral(", "))),
                    qPrintable(file), qPrintable(StorageLocation::forLog(url)));
        return 0;
    }

    // Every client is a descriptor; the usual soft limit of 1024 would cap
    // the server well below its client limit.
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }

    Server server(settings->server);
    if (!server.start(&error)) {
        qCritical("%s", qPrintable(error));
        return 1;
    }

    SystemdNotifier systemd;
    AdminCommands commands(server);
    bool stopping = false;
    const auto stop = [&](const QString& why) {
        if (stopping)
            return;
        stopping = true;
        qCInfo(lcServer).noquote() << "shutting down" << why;
        systemd.stopping();
        server.shutdown();
        // The clients' sockets get a moment to flush.
        QTimer::singleShot(500, qApp, &QCoreApplication::quit);
    };
    const auto reload = [&](QStringList* changes, QString* why) {
        if (config.configFile().isEmpty()) {
            *why = QStringLiteral("no configuration file (--config) to read again");
            qCWarning(lcServer).noquote() << "reload:" << *why;
            return false;
        }
        systemd.reloading();
        const std::optional<ServiceSettings> next = config.load(why);
        if (!next) {
            qCWarning(lcServer).noquote() << "reload refused, nothing changed:" << *why;
            systemd.ready(QStringLiteral("reload refused"));
            return false;
        }
        *changes = ServerConfig::changes(*settings, *next);
        server.reconfigure(ServerConfig::reloadable(server.options(), next->server));
        // What a restart takes is still reported as changed at the next
        // reload, so the running settings keep it.
        const ServiceSettings running = *settings;
        *settings = *next;
        settings->server = ServerConfig::reloadable(running.server, next->server);
        settings->adminSocket = running.adminSocket;
        settings->metricsAddress = running.metricsAddress;
        settings->metricsPort = running.metricsPort;
        for (const QString& change : std::as_const(*changes))
            qCInfo(lcServer).noquote() << "reload:" << change;
        if (changes->isEmpty())
            qCInfo(lcServer) << "reload: nothing changed";
        systemd.ready(QStringLiteral("settings reloaded"));
        return true;
    };
    commands.setReloader(reload);
    QObject::connect(&commands, &AdminCommands::shutdownNow, &app, [&](const QString& reason) {
        stop(QStringLiteral("by the operator ") + reason);
    });

    std::unique_ptr<AdminSocket> admin;
    if (!settings->adminSocket.isEmpty()) {
        admin = std::make_unique<AdminSocket>(commands);
        if (!admin->listen(settings->adminSocket, &error)) {
            qCritical("%s", qPrintable(error));
            return 1;
        }
    }
    std::unique_ptr<MetricsServer> metrics;
    if (settings->metricsPort != 0) {
        metrics = std::make_unique<MetricsServer>(MetricsServer::Probes{
            [&server] {
                Metrics& m = Metrics::instance();
                m.connectionsOpen.set(server.sessionCount());
                m.usersOnline.set(server.userCount());
                m.gamesRunning.set(server.runningGameCount());
                m.gamesWaiting.set(server.gameCount() - server.runningGameCount());
            },
            [&server] {
                return server.databaseWritable();
            }});
        if (!metrics->listen(settings->metricsAddress, settings->metricsPort, &error)) {
            qCritical("%s", qPrintable(error));
            return 1;
        }
        qCInfo(lcServer).noquote() << "metrics on" << settings->metricsAddress.toString() << "port"
                                   << settings->metricsPort;
    }

    // SIGINT and SIGTERM tell the clients the server is closing, give their
    // sockets a moment to flush, then quit; SIGHUP reads the settings again.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) == 0) {
        auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, [&] {
            char byte = 0;
            if (::read(signalPipe[0], &byte, 1) != 1)
                return;
            if (byte == SIGHUP) {
                QStringList changes;
                QString why;
                reload(&changes, &why);
                return;
            }
            stop(byte == SIGINT ? QStringLiteral("on SIGINT") : QStringLiteral("on SIGTERM"));
        });
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        std::signal(SIGHUP, onSignal);
    }

    // Listening, the database open: systemd may send the first clients.
    systemd.ready(QStringLiteral("listening on port %1").arg(server.port()));
    systemd.startWatchdog();
    const int code = app.exec();
    // Sessions and games go before the operator's channels they may talk to.
    admin.reset();
    metrics.reset();
    return code;
}
