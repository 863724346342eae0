// SPDX-License-Identifier: GPL-3.0-or-later
#include "postgresserver.h"

#include "classroom/classsetup.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUuid>
#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {
// Runs a private PostgreSQL server in a temporary folder for tests. The constructor finds the
// installed programs, creates a cluster and starts it on a free local port; start and stop can
// then be called again on the same data. The external programs go through run, which records why
// one failed. A named superuser connection is opened on the first query and closed before the
// server starts or stops, and the table of passwords feeds the connection strings and the password
// file.
const QString Database = u"postgres"_s;

// The newest installed server's programs.
QString serverBinDir()
{
    QStringList versions = QDir(u"/usr/lib/postgresql"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Compares as numbers, since as text "9" would come before "16". A name that is not a whole
    // number, such as "9.6", counts as 0 and goes last.
    std::sort(versions.begin(), versions.end(),
        [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& version : versions) {
        const QString bin = u"/usr/lib/postgresql/"_s + version + u"/bin"_s;
        if (QFile::exists(bin + u"/initdb"_s) && QFile::exists(bin + u"/pg_ctl"_s))
            return bin;
    }
    // An empty path tells the constructor that no server is installed.
    return {};
}

// A port nobody listens on just now.
int freePort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return 0;
    // The port stays 0, which asks the system to choose a free one; getsockname then tells which.
    // If a step fails the result is 0.
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(s);
    return port;
}

// Doubles the single quotes, so O'Neil becomes 'O''Neil' and cannot end the literal early.
QString quotedLiteral(const QString& text)
{
    return u'\'' + QString(text).replace(u"'"_s, u"''"_s) + u'\'';
}

// Doubles the double quotes for use as an identifier: a"b becomes "a""b". Quoting also keeps
// capital letters, which PostgreSQL would otherwise fold to lower case.
QString quotedName(const QString& text)
{
    return u'"' + QString(text).replace(u"\""_s, u"\"\""_s) + u'"';
}

// The permissions are narrowed before the first byte is written, so the password is not readable
// by others in between. The flush brings a write error to light here.
bool writePrivateFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && file.write(bytes) == bytes.size() && file.flush();
}
} // namespace

// Any early return leaves the server not running. A server that is not installed is noted in
// missing, other failures in lastFailure, so a test can tell the two apart.
TestPostgresServer::TestPostgresServer(Durability durability)
    : binDir(serverBinDir())
    , durability(durability)
    , superuserName(u"zumo_admin"_s)
    , connection(u"test-postgres-superuser-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    if (binDir.isEmpty()) {
        missing
            = u"no PostgreSQL server installed (/usr/lib/postgresql/*/bin/initdb; Debian package postgresql)"_s;
        return;
    }
    if (!folder.isValid()) {
        lastFailure = u"no temporary folder"_s;
        return;
    }
    passwords[superuserName] = QUuid::createUuid().toString(QUuid::Id128);
    const QString passwordFile = folder.filePath(u"superuser-password"_s);
    if (!writePrivateFile(passwordFile, passwords[superuserName].toUtf8() + '\n')) {
        lastFailure = u"cannot write "_s + passwordFile;
        return;
    }
    // PostgreSQL will not run as root: the folder goes to nobody, who runs the server.
    if (::geteuid() == 0 && !run(u"chown"_s, { u"-R"_s, u"nobody:nogroup"_s, folder.path() }))
        return;
    // Password logins are demanded from the start, so the generated superuser password is needed
    // for the first connection too.
    if (!run(binDir + u"/initdb"_s,
            { u"--pgdata"_s, folder.filePath(u"data"_s), u"--username"_s, superuserName, u"--pwfile"_s,
                passwordFile, u"--auth"_s, u"scram-sha-256"_s, u"--no-sync"_s, u"--no-instructions"_s,
                u"--locale"_s, u"C"_s, u"--encoding"_s, u"UTF8"_s }))
        return;
    // Another test may take the port between the look and the start.
    for (int attempt = 0; attempt < 3 && !running; ++attempt) {
        // A new port is picked for each of up to three attempts.
        serverPort = freePort();
        running = start();
    }
}

// The server is stopped in the body, before the members, the folder with its data among them, are
// destroyed.
TestPostgresServer::~TestPostgresServer()
{
    closeSuperuser();
    if (running)
        static_cast<void>(stop());
}

bool TestPostgresServer::run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // As root, programs run as nobody through runuser; chown is the exception because it needs
    // root's rights to give the folder away.
    if (::geteuid() == 0 && program != u"chown"_s) {
        process.setProgram(u"runuser"_s);
        process.setArguments(QStringList { u"-u"_s, u"nobody"_s, u"--"_s, program } + arguments);
    } else {
        process.setProgram(program);
        process.setArguments(arguments);
    }
    // The user nobody may have no access to the directory the test was started in, so the programs
    // work in the folder it owns.
    process.setWorkingDirectory(folder.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    // Also false when the program could not be started or takes over two minutes; errorString
    // covers those cases, where there may be no output.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        lastFailure
            = program + u" failed: "_s + QString::fromLocal8Bit(process.readAll()) + process.errorString();
        return false;
    }
    return true;
}

bool TestPostgresServer::start()
{
    closeSuperuser();
    // The server listens on the loopback address only, with no Unix socket. fsync is on only when
    // the test asked for durability.
    const QString options = u"-c listen_addresses=127.0.0.1 -c unix_socket_directories='' -c fsync=%1 -p %2"_s
                                .arg(durability == Durability::SyncedToDisk ? u"on"_s : u"off"_s)
                                .arg(serverPort);
    running = run(binDir + u"/pg_ctl"_s,
        { u"--pgdata"_s, folder.filePath(u"data"_s), u"--log"_s, folder.filePath(u"server.log"_s),
            u"--wait"_s, u"--options"_s, options, u"start"_s });
    if (!running) {
        // pg_ctl says little about the cause, so the last 2000 bytes of the server's log are
        // added.
        QFile log(folder.filePath(u"server.log"_s));
        if (log.open(QIODevice::ReadOnly))
            lastFailure += QString::fromLocal8Bit(log.readAll().right(2000));
    }
    return running;
}

// Fast mode disconnects clients instead of waiting for them. If stopping fails, running stays true
// and the destructor tries again.
bool TestPostgresServer::stop()
{
    closeSuperuser();
    const bool stopped = run(binDir + u"/pg_ctl"_s,
        { u"--pgdata"_s, folder.filePath(u"data"_s), u"--wait"_s, u"--mode"_s, u"fast"_s, u"stop"_s });
    if (stopped)
        running = false;
    return stopped;
}

// Names no user, so callers append their own login.
QString TestPostgresServer::connectionString() const
{
    return u"host=127.0.0.1 port=%1 dbname=%2"_s.arg(serverPort).arg(Database);
}

QString TestPostgresServer::superuserConnectionString() const
{
    return connectionString() + u" user=%1 password=%2"_s.arg(superuserName, passwords.at(superuserName));
}

// Returns the query of the last statement run, or of the first that failed, so callers check its
// lastError(). The result uses the shared connection and should be gone before anything calls
// closeSuperuser.
QSqlQuery TestPostgresServer::superuserQuery(const QString& sql)
{
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    if (!db.isValid()) {
        db = QSqlDatabase::addDatabase(u"QPSQL"_s, connection);
        db.setConnectOptions(connectionString() + u" user="_s + superuserName);
        db.setPassword(passwords.at(superuserName));
    }
    if (!db.isOpen() && !db.open())
        lastFailure = db.lastError().text();
    // One statement at a time: the driver would not tell of a later one that fails.
    QSqlQuery query(db);
    for (const QString& statement : sqlStatements(sql)) {
        query = QSqlQuery(db);
        if (!query.exec(statement)) {
            lastFailure = query.lastError().text();
            break;
        }
    }
    return query;
}

void TestPostgresServer::closeSuperuser()
{
    if (!QSqlDatabase::contains(connection))
        return;
    // The handle is a temporary that ends with this statement, because removeDatabase expects no
    // handle to be in use.
    QSqlDatabase::database(connection, false).close();
    QSqlDatabase::removeDatabase(connection);
}

bool TestPostgresServer::runSchema()
{
    closeSuperuser();
    const ClassServerSetup setup = setUpClassServer(
        { connectionString() + u" user="_s + superuserName, {}, false }, passwords.at(superuserName));
    if (setup.status != ClassServerStatus::Ready)
        lastFailure = setup.report;
    return setup.status == ClassServerStatus::Ready;
}

// runSchema goes first because the statements below need the roles zumo_pc and zumo_teacher and
// the function zumo.add_class to exist.
bool TestPostgresServer::setUpClass(const QString& className, const QString& pcLogin,
    const QString& pcPassword, const QString& teacherLogin, const QString& teacherPassword)
{
    if (!runSchema())
        return false;
    // One arg call fills all the places at once, so a "%1" inside a password is not replaced. The
    // logins appear twice, as names for the roles and as literals for the function.
    const QString sql = uR"(CREATE ROLE %1 LOGIN PASSWORD %2 IN ROLE zumo_pc;
CREATE ROLE %3 LOGIN PASSWORD %4 IN ROLE zumo_teacher;
SELECT zumo.add_class(%5, %6, %7);)"_s.arg(quotedName(pcLogin), quotedLiteral(pcPassword),
        quotedName(teacherLogin), quotedLiteral(teacherPassword), quotedLiteral(className),
        quotedLiteral(pcLogin), quotedLiteral(teacherLogin));
    if (superuserQuery(sql).lastError().type() != QSqlError::NoError)
        return false;
    // Recorded only after success, so the password file lists no login that was not created.
    passwords[pcLogin] = pcPassword;
    passwords[teacherLogin] = teacherPassword;
    return true;
}

bool TestPostgresServer::writePassFile(const QString& path) const
{
    // host:port:database:user:password, with ':' and '\' escaped.
    const auto escaped
        = [](QString text) { return text.replace(u"\\"_s, u"\\\\"_s).replace(u":"_s, u"\\:"_s); };
    // Backslashes are doubled before colons are escaped, or the new backslashes would be doubled
    // too: a:b\c becomes a\:b\\c. The superuser gets a line as well, and the private mode matters
    // because libpq ignores a password file that others can read.
    QByteArray lines;
    for (const auto& [login, password] : passwords)
        lines += u"127.0.0.1:%1:*:%2:%3\n"_s.arg(serverPort).arg(escaped(login), escaped(password)).toUtf8();
    return writePrivateFile(path, lines);
}
