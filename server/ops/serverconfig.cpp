#include "serverconfig.h"

#include "clientsession.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSettings>

#include <cmath>

namespace {

using Setter = bool (*)(ServiceSettings&, const QString& value, QString* why);
using Getter = QString (*)(const ServiceSettings&);

// One setting: where the file keeps it, the command-line option that
// overrides it, and how its value is read and shown. A switch (no value
// name) is "yes" when given; `offFlag` turns it off.
struct Setting
{
    const char* section;
    const char* key;
    QStringList flags;
    const char* valueName;
    const char* help;
    bool reloadable;
    Setter set;
    Getter get;
    const char* offFlag = nullptr;
};

bool toInt(const QString& value, int min, int max, int* out, QString* why)
{
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    if (!ok || n < min || n > max) {
        *why = QStringLiteral("not a number from %1 to %2: %3").arg(min).arg(max).arg(value);
        return false;
    }
    *out = n;
    return true;
}

bool toBool(const QString& value, bool* out, QString* why)
{
    const QString v = value.trimmed().toLower();
    if (v == QLatin1String("yes") || v == QLatin1String("true") || v == QLatin1String("on") ||
        v == QLatin1String("1")) {
        *out = true;
        return true;
    }
    if (v == QLatin1String("no") || v == QLatin1String("false") || v == QLatin1String("off") ||
        v == QLatin1String("0")) {
        *out = false;
        return true;
    }
    *why = QStringLiteral("not yes or no: %1").arg(value);
    return false;
}

QString yesNo(bool b)
{
    return b ? QStringLiteral("yes") : QStringLiteral("no");
}

bool toAddress(const QString& value, QHostAddress* out, QString* why)
{
    QHostAddress address;
    if (!address.setAddress(value.trimmed())) {
        *why = QStringLiteral("not an address: %1").arg(value);
        return false;
    }
    *out = address;
    return true;
}

// HOST:PORT, [IPv6]:PORT, or nothing for off.
bool setMetrics(ServiceSettings& s, const QString& value, QString* why)
{
    const QString v = value.trimmed();
    if (v.isEmpty()) {
        s.metricsPort = 0;
        return true;
    }
    static const QRegularExpression form(QStringLiteral("^(?:\\[([^\\]]+)\\]|([^:]+)):(\\d+)$"));
    const QRegularExpressionMatch m = form.match(v);
    int port = 0;
    QHostAddress address;
    if (!m.hasMatch() ||
        !address.setAddress(m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)) ||
        !toInt(m.captured(3), 1, 65535, &port, why)) {
        *why = QStringLiteral("not HOST:PORT: %1").arg(value);
        return false;
    }
    s.metricsAddress = address;
    s.metricsPort = quint16(port);
    return true;
}

QString metricsText(const ServiceSettings& s)
{
    if (s.metricsPort == 0)
        return {};
    const QString host = s.metricsAddress.protocol() == QAbstractSocket::IPv6Protocol
                             ? QStringLiteral("[%1]").arg(s.metricsAddress.toString())
                             : s.metricsAddress.toString();
    return QStringLiteral("%1:%2").arg(host).arg(s.metricsPort);
}

bool setTrusted(ServiceSettings& s, const QString& value, QString* why)
{
    QStringList trusted;
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    for (const QString& part : value.split(separators, Qt::SkipEmptyParts)) {
        QHostAddress address;
        if (!toAddress(part, &address, why))
            return false;
        trusted.append(ClientSession::addressOf(address));
    }
    s.server.trustedAddresses = trusted;
    return true;
}

// The table of settings, in the order of the example file.
const QList<Setting>& settings()
{
    static const QList<Setting> table = {
        {"network",
         "listen",
         {QStringLiteral("listen")},
         "address",
         "Address to listen on; 0.0.0.0 or :: opens the server to the network.",
         false,
         [](ServiceSettings& s, const QString& v, QString* why) {
             return toAddress(v, &s.server.listenAddress, why);
         },
         [](const ServiceSettings& s) {
             return s.server.listenAddress.toString();
         }},
        {"network",
         "port",
         {QStringLiteral("port")},
         "n",
         "TCP port the clients connect to.",
         false,
         [](ServiceSettings& s, const QString& v, QString* why) {
             int port = 0;
             if (!toInt(v, 0, 65535, &port, why))
                 return false;
             s.server.port = quint16(port);
             return true;
         },
         [](const ServiceSettings& s) {
             return QString::number(s.server.port);
         }},
        {"network",
         "metrics",
         {QStringLiteral("metrics")},
         "host:port",
         "Serve /metrics and /ready over HTTP on this address (off when empty).",
         false,
         setMetrics,
         metricsText},
        {"network",
         "admin-socket",
         {QStringLiteral("admin-socket")},
         "path",
         "Unix socket for tarvenixctl, readable by the server's user only (off when empty).",
         false,
         [](ServiceSettings& s, const QString& v, QString*) {
             s.adminSocket = v.trimmed();
             return true;
         },
         [](const ServiceSettings& s) {
             return s.adminSocket;
         }},
        {"network",
         "io-threads",
         {QStringLiteral("io-threads")},
         "n",
         "Threads that read and write the connections beside the main thread; 0 keeps them "
         "on the main thread, auto chooses by the number of cores.",
         false,
         [](ServiceSettings& s, const QString& v, QString* why) {
             if (v.trimmed() == QLatin1String("auto")) {
                 s.server.ioThreads = -1;
                 return true;
             }
             return toInt(v, 0, 64, &s.server.ioThreads, why);
         },
         [](const ServiceSettings& s) {
             return s.server.ioThreads < 0 ? QStringLiteral("auto")
                                           : QString::number(s.server.ioThreads);
         }},
        {"storage",
         "database",
         {QStringLiteral("db"), QStringLiteral("database")},
         "file|url",
         "SQLite database file, created on first start (default tarvenix-server.db: in the "
         "working directory when the default maps are beside the program, otherwise in "
         "$STATE_DIRECTORY or ~/.local/state/tarvenix-server), or a PostgreSQL database that "
         "several servers may share: postgresql://USER[:PASSWORD]@HOST[:PORT]/DBNAME (the "
         "password also from PGPASSWORD or ~/.pgpass).",
         false,
         [](ServiceSettings& s, const QString& v, QString*) {
             s.server.databasePath = v.trimmed();
             return true;
         },
         [](const ServiceSettings& s) {
             return s.server.databasePath;
         }},
        {"storage",
         "login-lease",
         {QStringLiteral("login-lease")},
         "s",
         "Seconds the logins of a server that stopped without logging them out keep their "
         "nicknames from other servers on the same PostgreSQL database.",
         false,
         [](ServiceSettings& s, const QString& v, QString* why) {
             return toInt(v, 3, 3600, &s.server.loginLeaseSeconds, why);
         },
         [](const ServiceSettings& s) {
             return QString::number(s.server.loginLeaseSeconds);
         }},
        {"storage",
         "database-deadline",
         {QStringLiteral("database-deadline")},
         "s",
         "Seconds a PostgreSQL database may take to answer a statement before it is given "
         "up and the request waiting for it is refused (a lock held elsewhere, a network "
         "that stopped).",
         false,
         [](ServiceSettings& s, const QString& v, QString* why) {
             int seconds = 0;
             if (!toInt(v, 1, 3600, &seconds, why))
                 return false;
             s.server.databaseDeadlineMs = seconds * 1000;
             return true;
         },
         [](const ServiceSettings& s) {
             return QString::number(s.server.databaseDeadlineMs / 1000);
         }},
        {"storage",
         "save-games",
         {QStringLiteral("save-games")},
         nullptr,
         "Save running games at every turn, so that they survive a crash or a restart; "
         "without, a restart ends every game in progress.",
         false,
         [](ServiceSettings& s, const QString& v, QString* why) {
             return toBool(v, &s.server.saveRunningGames, why);
         },
         [](const ServiceSettings& s) { return yesNo(s.server.saveRunningGames); },
         "no-save-games"},
        {"storage",
         "data",
         {QStringLiteral("data")},
         "dir",
         "Directory holding maps/ with the default maps (default: the program's directory, or "
         "the installed data directory).",
         false,
         [](ServiceSettings& s, const QString& v, QString*) {
             s.server.dataDirectory = v.trimmed();
             return true;
         },
         [](const ServiceSettings& s) {
             return s.server.dataDirectory;
         }},
        {"game",
         "robot-delay",
         {QStringLiteral("robot-delay")},
         "ms",
         "Milliseconds a robot waits before each move.",
         true,
         [](ServiceSettings& s, const QString& v, QString* why) {
             return toInt(v, 0, 60'000, &s.server.robotDelayMs, why);
         },
         [](const ServiceSettings& s) {
             return QString::number(s.server.robotDelayMs);
         }},
        {"game",
         "rejoin-grace",
         {QStringLiteral("rejoin-grace")},
         "s",
         "Seconds a running game keeps the seat of a player whose connection dropped.",
         false,
         [](ServiceSettings& s, const QString& v, QString* why) {
             int seconds = 0;
             if (!toInt(v, 0, 86'400, &seconds, why))
                 return false;
             s.server.rejoinGraceMs = seconds * 1000;
             return true;
         },
         [](const ServiceSettings& s) {
             return QString::number(s.server.rejoinGraceMs / 1000);
         }},
        {"accounts",
         "members-by-default",
         {QStringLiteral("all-members"), QStringLiteral("members-by-default")},
         nullptr,
         "New accounts become members (members chat, no banner).",
         true,
         [](ServiceSettings& s, const QString& v, QString* why) {
             return toBool(v, &s.server.newAccountsAreMembers, why);
         },
         [](const ServiceSettings& s) { return yesNo(s.server.newAccountsAreMembers); },
         "no-members-by-default"},
        {"limits",
         "max-clients",
         {QStringLiteral("max-clients")},
         "n",
         "Connections the server serves at most.",
         true,
         [](ServiceSettings& s, const QString& v, QString* why) {
             return toInt(v, 1, 100'000, &s.server.maxClients, why);
         },
         [](const ServiceSettings& s) {
             return QString::number(s.server.maxClients);
         }},
        {"limits",
         "connections-per-address",
         {QStringLiteral("connections-per-address")},
         "n",
         "Connections one address may hold.",
         true,
         [](ServiceSettings& s, const QString& v, QString* why) {
             return toInt(v, 1, 100'000, &s.server.maxConnectionsPerAddress, why);
         },
         [](const ServiceSettings& s) {
             return QString::number(s.server.maxConnectionsPerAddress);
         }},
        {"limits",
         "unauthenticated-per-address",
         {QStringLiteral("unauthenticated-per-address")},
         "n",
         "Connections one address may hold before they log in.",
         true,
         [](ServiceSettings& s, const QString& v, QString* why) {
             return toInt(v, 1, 100'000, &s.server.maxUnauthenticatedPerAddress, why);
         },
         [](const ServiceSettings& s) {
             return QString::number(s.server.maxUnauthenticatedPerAddress);
         }},
        {"limits",
         "registrations-per-hour",
         {QStringLiteral("registrations-per-hour")},
         "n",
         "Accounts one address may register an hour.",
         true,
         [](ServiceSettings& s, const QString& v, QString* why) {
             return toInt(v, 0, 100'000, &s.server.registrationsPerAddressPerHour, why);
         },
         [](const ServiceSettings& s) {
             return QString::number(s.server.registrationsPerAddressPerHour);
         }},
        {"limits",
         "chat-burst",
         {QStringLiteral("chat-burst")},
         "n",
         "Chat lines and whispers a user may send at once (for connections made after a "
         "reload).",
         true,
         [](ServiceSettings& s, const QString& v, QString* why) {
             return toInt(v, 1, 10'000, &s.server.chatBurst, why);
         },
         [](const ServiceSettings& s) {
             return QString::number(s.server.chatBurst);
         }},
        {"limits",
         "chat-lines-per-second",
         {QStringLiteral("chat-lines-per-second")},
         "rate",
         "Chat lines a second that refill a user's burst.",
         true,
         [](ServiceSettings& s, const QString& v, QString* why) {
             bool ok = false;
             const double rate = v.trimmed().toDouble(&ok);
             if (!ok || !std::isfinite(rate) || rate <= 0 || rate > 1000) {
                 *why = QStringLiteral("not a rate above 0 and at most 1000: %1").arg(v);
                 return false;
             }
             s.server.chatLinesPerSecond = rate;
             return true;
         },
         [](const ServiceSettings& s) {
             return QString::number(s.server.chatLinesPerSecond);
         }},
        {"limits",
         "trust",
         {QStringLiteral("trust")},
         "address",
         "Addresses exempt from the limits kept per address (comma-separated in the file; "
         "the option may be repeated).",
         true,
         setTrusted,
         [](const ServiceSettings& s) {
             return s.server.trustedAddresses.join(QLatin1Char(','));
         }},
    };
    return table;
}

QString keyOf(const Setting& s)
{
    return QStringLiteral("%1/%2").arg(QLatin1String(s.section), QLatin1String(s.key));
}

// Where each key of an INI file stands, for messages that name the line,
// and the first line QSettings could not make sense of. QSettings reads the
// values; this only finds them again.
struct IniLines
{
    QHash<QString, int> keyLines;
    QList<std::pair<int, QString>> keys;
    int badLine = 0;

    explicit IniLines(const QByteArray& content)
    {
        QString section;
        int number = 0;
        for (const QByteArray& raw : content.split('\n')) {
            ++number;
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char(';')) ||
                line.startsWith(QLatin1Char('#')))
                continue;
            if (line.startsWith(QLatin1Char('['))) {
                if (!line.endsWith(QLatin1Char(']')) && !badLine)
                    badLine = number;
                section = line.mid(1, line.size() - 2).trimmed();
                continue;
            }
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (equals <= 0) {
                if (!badLine)
                    badLine = number;
                continue;
            }
            const QString key = line.left(equals).trimmed();
            const QString full = section.isEmpty() || section == QLatin1String("General")
                                     ? key
                                     : section + QLatin1Char('/') + key;
            keyLines.insert(full, number);
            keys.append({number, full});
        }
    }
};

} // namespace

ServiceSettings::ServiceSettings()
{
    // On a server of one's own there is nothing to buy: everyone is a member
    // unless the operator sells memberships.
    server.newAccountsAreMembers = true;
    // Empty: the program chooses, by where it runs from.
    server.databasePath.clear();
    server.dataDirectory.clear();
}

ServerConfig::ServerConfig() = default;

QStringList ServerConfig::keys()
{
    QStringList out;
    for (const Setting& s : settings())
        out.append(keyOf(s));
    return out;
}

void ServerConfig::addOptions(QCommandLineParser& parser) const
{
    parser.addOption(QCommandLineOption(
        QStringLiteral("config"),
        QStringLiteral("Read the settings from this INI file; options given here override it."),
        QStringLiteral("file")));
    const ServiceSettings defaults;
    for (const Setting& s : settings()) {
        const QString current = s.get(defaults);
        const QString help =
            QString::fromLatin1(s.help) +
            (current.isEmpty() ? QString() : QStringLiteral(" (default %1)").arg(current));
        if (s.valueName)
            parser.addOption(QCommandLineOption(s.flags, help, QString::fromLatin1(s.valueName)));
        else
            parser.addOption(QCommandLineOption(s.flags, help));
        if (s.offFlag)
            parser.addOption(
                QCommandLineOption(QString::fromLatin1(s.offFlag),
                                   QStringLiteral("The opposite of --%1.").arg(s.flags.last())));
    }
    parser.addOption(QCommandLineOption(
        QStringLiteral("fast-hashing"),
        QStringLiteral("Hash passwords with Argon2id's minimum limits. For tests and "
                       "benchmarks only: such hashes are cheap to crack.")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("seed"),
        QStringLiteral("Seed all randomness (dealing, dice, robots) for repeatable games."),
        QStringLiteral("n")));
}

bool ServerConfig::setCommandLine(const QCommandLineParser& parser, QString* error)
{
    m_configFile = parser.value(QStringLiteral("config"));
    m_fastHashing = parser.isSet(QStringLiteral("fast-hashing"));
    m_seed.reset();
    if (parser.isSet(QStringLiteral("seed"))) {
        bool ok = false;
        m_seed = parser.value(QStringLiteral("seed")).toULongLong(&ok);
        if (!ok) {
            *error = QStringLiteral("--seed: not a number: %1")
                         .arg(parser.value(QStringLiteral("seed")));
            return false;
        }
    }
    m_flags.clear();
    const QList<Setting>& table = settings();
    for (int row = 0; row < table.size(); ++row) {
        const Setting& s = table[row];
        const QString flag = s.flags.first();
        if (!s.valueName) {
            const bool on = parser.isSet(flag);
            const bool off = s.offFlag && parser.isSet(QString::fromLatin1(s.offFlag));
            if (on && off) {
                *error = QStringLiteral("--%1 and --%2 contradict each other")
                             .arg(s.flags.last(), QLatin1String(s.offFlag));
                return false;
            }
            if (on || off)
                m_flags.append({row, yesNo(on)});
        } else if (parser.isSet(flag)) {
            // A repeated option (--trust) gives a list.
            m_flags.append({row, parser.values(flag).join(QLatin1Char(','))});
        }
    }
    // Checked now, so that a bad option stops the program before it reads
    // anything.
    ServiceSettings probe;
    for (const Flag& flag : std::as_const(m_flags)) {
        QString why;
        if (!table[flag.row].set(probe, flag.value, &why)) {
            *error = QStringLiteral("--%1: %2").arg(table[flag.row].flags.first(), why);
            return false;
        }
    }
    return true;
}

std::optional<ServiceSettings> ServerConfig::load(QString* error) const
{
    ServiceSettings out;
    const QList<Setting>& table = settings();
    if (!m_configFile.isEmpty()) {
        QFile file(m_configFile);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("%1: cannot read: %2").arg(m_configFile, file.errorString());
            return std::nullopt;
        }
        const IniLines lines(file.readAll());
        const auto where = [&](int line) {
            return QStringLiteral("%1:%2").arg(m_configFile).arg(line);
        };
        if (lines.badLine) {
            *error = QStringLiteral("%1: neither a [section], a key = value nor a comment")
                         .arg(where(lines.badLine));
            return std::nullopt;
        }
        const QStringList known = keys();
        for (const auto& [line, key] : lines.keys) {
            if (!known.contains(key)) {
                *error = QStringLiteral("%1: unknown setting %2").arg(where(line), key);
                return std::nullopt;
            }
        }
        QSettings ini(m_configFile, QSettings::IniFormat);
        if (ini.status() != QSettings::NoError) {
            *error = QStringLiteral("%1: not an INI file").arg(m_configFile);
            return std::nullopt;
        }
        for (const Setting& s : table) {
            const QString key = keyOf(s);
            if (!ini.contains(key))
                continue;
            const QVariant value = ini.value(key);
            // QSettings splits a value at its commas; only the address list
            // may have them.
            const QString text = value.typeId() == QMetaType::QStringList
                                     ? value.toStringList().join(QLatin1Char(','))
                                     : value.toString();
            QString why;
            if ((value.typeId() == QMetaType::QStringList && qstrcmp(s.key, "trust") != 0) ||
                !s.set(out, text, &why)) {
                if (why.isEmpty())
                    why = QStringLiteral("one value expected (quote it if it has a comma)");
                *error =
                    QStringLiteral("%1: %2: %3").arg(where(lines.keyLines.value(key)), key, why);
                return std::nullopt;
            }
        }
    }
    for (const Flag& flag : m_flags) {
        QString why;
        if (!table[flag.row].set(out, flag.value, &why)) {
            *error = QStringLiteral("--%1: %2").arg(table[flag.row].flags.first(), why);
            return std::nullopt;
        }
    }
    out.server.fastPasswordHashing = m_fastHashing;
    out.server.seed = m_seed;
    return out;
}

QStringList ServerConfig::changes(const ServiceSettings& from, const ServiceSettings& to)
{
    QStringList out;
    for (const Setting& s : settings()) {
        const QString before = s.get(from);
        const QString after = s.get(to);
        if (before == after)
            continue;
        out.append(QStringLiteral("%1: %2 -> %3%4")
                       .arg(QLatin1String(s.key),
                            before.isEmpty() ? QStringLiteral("(none)") : before,
                            after.isEmpty() ? QStringLiteral("(none)") : after,
                            s.reloadable ? QString()
                                         : QStringLiteral(" (takes effect at the next start)")));
    }
    return out;
}

ServerOptions ServerConfig::reloadable(const ServerOptions& running, const ServerOptions& to)
{
    ServiceSettings out;
    out.server = running;
    ServiceSettings next;
    next.server = to;
    for (const Setting& s : settings()) {
        QString why;
        if (s.reloadable)
            s.set(out, s.get(next), &why);
    }
    return out.server;
}
