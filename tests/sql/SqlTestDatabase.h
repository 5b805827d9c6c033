#pragma once

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

// One test body, two databases: the embedded SQLite (a private in-memory database per test)
// and a PostgreSQL server named by the environment:
//   QX_PG_DATABASE, QX_PG_HOST (a socket directory or an address), QX_PG_PORT, QX_PG_USER
// Without those, or without a server answering, the PostgreSQL cases are skipped, unless
// QX_REQUIRE_POSTGRES=1 (set by CI) turns that into a failure. Tables on PostgreSQL are
// temporary, so parallel tests never meet.
namespace QXTest {

enum class Backend { SQLite, PostgreSQL };

inline void PrintTo(Backend backend, std::ostream *os) { *os << (backend == Backend::SQLite ? "SQLite" : "PostgreSQL"); }

inline std::string BackendName(const testing::TestParamInfo<Backend> &info)
{
    return info.param == Backend::SQLite ? "SQLite" : "PostgreSQL";
}

class SqlTest : public testing::TestWithParam<Backend> {
protected:
    QSqlDatabase db;
    QString connection;

    bool Pg() const { return GetParam() == Backend::PostgreSQL; }

    void SetUp() override
    {
        static int counter = 0;
        connection = QStringLiteral("qxgrids-test-%1").arg(++counter);
        if (!Pg()) {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(QStringLiteral(":memory:"));
            ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
            return;
        }
        const bool required = qgetenv("QX_REQUIRE_POSTGRES") == "1";
        const QString name = qEnvironmentVariable("QX_PG_DATABASE");
        QString why;
        if (name.isEmpty()) {
            why = QStringLiteral("QX_PG_DATABASE is not set");
        } else if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
            why = QStringLiteral("Qt's QPSQL driver is not installed (libqt6sql6-psql)");
        } else {
            db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
            db.setDatabaseName(name);
            db.setHostName(qEnvironmentVariable("QX_PG_HOST"));
            if (const int port = qEnvironmentVariableIntValue("QX_PG_PORT"))
                db.setPort(port);
            db.setUserName(qEnvironmentVariable("QX_PG_USER"));
            if (!db.open())
                why = QStringLiteral("no PostgreSQL server answers: ") + db.lastError().text();
        }
        if (why.isEmpty())
            return;
        const std::string message = why.toStdString()
                                    + " (start one with: eval \"$(bash scripts/start-postgres.sh)\"; see README)";
        if (required)
            FAIL() << "PostgreSQL is required (QX_REQUIRE_POSTGRES=1) but " << message;
        GTEST_SKIP() << "PostgreSQL cases skipped: " << message;
    }

    void TearDown() override
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
    }

    // Runs a statement, with the placeholders {temp} (TEMP on PostgreSQL), {real} (a double
    // column type) and {serial} (an integer primary key the database numbers) replaced.
    void Exec(QString sql)
    {
        sql.replace(QStringLiteral("{temp}"), Pg() ? QStringLiteral("TEMP ") : QString());
        sql.replace(QStringLiteral("{real}"), Pg() ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("REAL"));
        sql.replace(QStringLiteral("{serial}"),
                    Pg() ? QStringLiteral("SERIAL PRIMARY KEY") : QStringLiteral("INTEGER PRIMARY KEY"));
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }

    // The first column of the first row of a query, as text ("<none>" without a row).
    QString Scalar(const QString &sql)
    {
        QSqlQuery q(db);
        q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        if (!q.exec(sql))
            return QStringLiteral("<error: %1>").arg(q.lastError().text());
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }

    // A name quoted the standard way, for test SQL.
    static QString Q(QString name) { return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }
};

} // namespace QXTest
