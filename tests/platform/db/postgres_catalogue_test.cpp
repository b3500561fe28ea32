#include "platform/db/postgres_catalogue.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>

#include "platform/db/catalogue_text.h"
#include "platform/db/error.h"
#include "platform/db/postgres_place.h"
#include "support/postgres_server.h"
#include "support/temporary_folder.h"

namespace tessel::db {
namespace {

using test::PostgresServer;

TEST(PostgresPlace, TakesBothFormsOfLibpqWithASchema) {
    const struct {
        const char* connection;
        const char* schema;
        const char* options;
    } cases[] = {
        {"host=/run/pg dbname=shop", "public", "dbname=shop host=/run/pg"},
        {"schema = 'my \\'schema\\'' dbname='a\\\\ b'", "my 'schema'", "dbname='a\\\\ b'"},
        {"password='x schema=no' schema=sales port=1", "sales", "password='x schema=no' port=1"},
        {"password=a\\ schema=x dbname=b", "public", "password='a schema=x' dbname=b"},
        {"dbname=''", "public", "dbname=''"},
        {"postgresql://me:p%40ss@host/shop?connect_timeout=3&schema=a%20b", "a b",
         "user=me password=p@ss connect_timeout=3 dbname=shop host=host"},
        {"postgres://host/shop?schema=x&sslmode=disable", "x", "dbname=shop host=host sslmode=disable"},
    };
    for (const auto& [connection, schema, options] : cases) {
        const PostgresPlace place = ReadPostgresPlace(connection);
        EXPECT_EQ(place.schema, schema) << connection;
        std::string shown;
        for (const auto& [keyword, value] : place.options)
            shown += (shown.empty() ? "" : " ") + PostgresOption(keyword, value);
        EXPECT_EQ(shown, options) << connection;
    }
    for (const auto* wrong :
         {"dbname", "secret", "password=my secret", "password='secret", "nokey=secret", "port=secret",
          "schema=a schema=secret", "postgresql://me:se@cret@host/db", "postgresql://me:se/cret@host/db",
          "postgresql://me:12/secret@host/db", "postgresql://me:secret@[host/db"}) {
        try {
            (void)ReadPostgresPlace(wrong);
            ADD_FAILURE() << wrong;
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.Kind(), ErrorKind::Argument) << wrong;
            EXPECT_EQ(std::string(error.what()).find("cret"), std::string::npos) << error.what();
        }
    }
}

class PostgresCatalogue : public testing::Test {
  protected:
    PostgresServer& server_ = PostgresServer::Shared();
    const std::string database_ = server_.MakeDatabase();
};

TEST(PostgresCatalogues, AreReadAsTheCasesSay) {
    auto& server = PostgresServer::Shared();
    ExpectCases(TESSEL_TEST_DATA "/catalogue/postgres", [&](const std::string& sql) {
        const std::string database = server.MakeDatabase();
        server.Run(database, sql);
        return ReadPostgresCatalogue(server.Address(database)).catalogue;
    });
}

TEST_F(PostgresCatalogue, ADatabaseHasOneNameHoweverItIsReached) {
    const std::string address = server_.Address(database_);
    const std::string host = address.substr(address.find("%2F"));
    std::string folder = host;
    for (auto at = folder.find("%2F"); at != std::string::npos; at = folder.find("%2F"))
        folder.replace(at, 3, "/");
    const std::string place = "host=" + folder + " dbname=" + database_;
    server_.Run(database_,
                "create table here (a int); create schema \"s t\"; create table \"s t\".there (b int);"
                "create role other login");
    for (const auto& connection :
         {address, address + "&schema=public&port=5432", place + " user=other password=secret"})
        EXPECT_EQ(ReadPostgresCatalogue(connection).place, place);
    EXPECT_EQ(Shown(ReadPostgresCatalogue(address).catalogue), "here\n    a [integer]\n");
    const auto other = ReadPostgresCatalogue(address + "&schema=s%20t");
    EXPECT_EQ(other.place, place + " schema='s t'");
    EXPECT_EQ(Shown(other.catalogue), "there\n    b [integer]\n");
}

TEST_F(PostgresCatalogue, RefusalsSayWhatToDoAndKeepThePassword) {
    const TemporaryFolder folder;
    // A server that takes the connection and never says a word.
    const int mute = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un place{};
    place.sun_family = AF_UNIX;
    (folder / ".s.PGSQL.1").copy(place.sun_path, sizeof place.sun_path - 1);
    ASSERT_EQ(bind(mute, reinterpret_cast<sockaddr*>(&place), sizeof place), 0);
    listen(mute, 1);

    const std::string address = server_.Address(database_);
    server_.Run(database_, "create schema sales; create role full login connection limit 0");
    const auto with = [&](const std::string& from, const std::string& to) {
        return std::string(address).replace(address.find(from), from.size(), to);
    };
    const struct {
        std::string connection;
        ErrorKind kind;
        const char* part;
    } cases[] = {
        {"host=" + folder.Path() + " port=2 password=secret", ErrorKind::Io, "that the server is running"},
        {"host=" + folder.Path() + " port=1 connect_timeout=1 password=secret", ErrorKind::Io,
         "did not answer within 1 seconds"},
        {with("/" + database_, "/nowhere"), ErrorKind::Missing,
         "failed: FATAL:  database \"nowhere\" does not exist; check the name of the database."},
        {with("postgres@", "stranger:secret@"), ErrorKind::Argument,
         "role \"stranger\" does not exist; check the user"},
        {with("postgres@", "full:secret@"), ErrorKind::Busy, "try again"},
        {address + "&schema=purchase", ErrorKind::Missing,
         "has no schema \"purchase\"; it has \"public\", \"sales\"."},
    };
    for (const auto& [connection, kind, part] : cases) {
        try {
            (void)ReadPostgresCatalogue(connection);
            ADD_FAILURE() << connection;
        } catch (const DatabaseError& error) {
            const std::string message = error.what();
            EXPECT_EQ(error.Kind(), kind) << message;
            EXPECT_NE(message.find(part), std::string::npos) << message;
            EXPECT_EQ(message.find("secret"), std::string::npos) << message;
        }
    }
    close(mute);
}

}  // namespace
}  // namespace tessel::db
