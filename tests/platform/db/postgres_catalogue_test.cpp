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
    SourceCatalogue Read(const std::string& sql, const std::string& options = "") {
        server_.Run(database_, sql);
        return ReadPostgresCatalogue(server_.Address(database_) + options).catalogue;
    }

    PostgresServer& server_ = PostgresServer::Shared();
    const std::string database_ = server_.MakeDatabase();
};

TEST_F(PostgresCatalogue, HoldsTablesWithColumnsIndexesKeysAndComments) {
    const auto catalogue = Read(R"(
        create table "two words" (x int, "y.Z" int, gone int, constraint pk primary key ("y.Z", x));
        alter table "two words" drop gone, add constraint named unique (x);
        create index by_y on "two words" ("y.Z" desc, x);
        create table child (id bigint primary key, up bigint, x int not null, y int,
            constraint tree foreign key (up) references child on delete cascade,
            constraint pair foreign key (x, y) references "two words" (x, "y.Z"));
        create view v as select id, up from child;
        comment on table child is 'It''s a
            child';
        comment on column child.up is 'above';
        comment on index by_y is '降順';
        comment on constraint pk on "two words" is 'the key';
        comment on constraint tree on child is 'a tree';
        comment on view v is 'seen';
        create schema other;
        create table other.t (a int);)");
    EXPECT_EQ(Shown(catalogue),
              (Lines{"two words: x [integer]! y.Z [integer]!; primary pk {the key} +y.Z +x; unique named +x; "
                     "index by_y {降順} -y.Z +x",
                     "child {It's a\n            child}: id [bigint]! up [bigint] {above} x [integer]! y "
                     "[integer]; primary child_pkey +id; key tree {a tree} to child cascade up>id; key pair "
                     "to two words x>x y>y.Z",
                     "v view {seen}: id [bigint] up [bigint]"}));
    EXPECT_EQ(Notes(catalogue), Lines{});
    EXPECT_EQ(Shown(Read("", "&schema=other")), Lines{"t: a [integer]"});
}

TEST_F(PostgresCatalogue, DefaultsAreAsAPersonWouldHaveWrittenThem) {
    const std::pair<const char*, const char*> cases[] = {
        {"varchar(9) default 'abc'", "=abc"},
        {"varchar(9) default 'abc'::text", "=abc"},
        {"text default 'it''s ::int'", "=it's ::int"},
        {"text default E'a\\\\b''\\n'", "=a\\b'\n"},
        {"text default ''", "="},
        {"char(3) default 'x)'", "=x)"},
        {"text default ('x)'::text || '(')", "an expression"},
        {"text default 'null'", "='null'"},
        {"text default '''a'''", "='''a'''"},
        {"bytea default '\\xcafe'", "=0xCAFE"},
        {"text default '\\xcafe'", "=\\xcafe"},
        {"text default lower('A')", "an expression"},
        {"text default current_user", "an expression"},
        {"text default current_date", "an expression"},
        {"uuid default gen_random_uuid()", "an expression"},
        {"int default 7", "=7"},
        {"int default -7", "=-7"},
        {"smallint default '5'", "=5"},
        {"numeric default 0::numeric", "=0"},
        {"numeric(9,2) default -1.50", "=-1.50"},
        {"int default 2 + 3", "an expression"},
        {"boolean default true", "=true"},
        {"boolean default ('a'::text is null)", "an expression"},
        {"date default '2026-01-31'", "=2026-01-31"},
        {"date default current_date", "=CURRENT_DATE"},
        {"timestamp default now()", "=now()"},
        {"timestamptz default '2026-01-31 10:00+02'", "=2026-01-31 08:00:00+00"},
        {"timestamp default current_timestamp::timestamp(0)", "=CURRENT_TIMESTAMP"},
        {"jsonb default '{}'", "={}"},
        {"int[] default '{1,2}'", "={1,2}"},
        {"int default ('{1,2}'::int[])[1]", "an expression"},
        {"text default null", ""},
        {"varchar(5) default null::varchar", ""},
        {"text", ""},
    };
    std::string columns;
    std::size_t count = 0;
    for (const auto& [definition, expected] : cases)
        columns += (columns.empty() ? "c" : ", c") + std::to_string(count++) + " " + definition;
    const auto catalogue =
        Read("alter database " + database_ + " set datestyle = 'German'; create table t (" + columns + ")");
    const Lines notes = Notes(catalogue);
    ASSERT_EQ(catalogue.tables.front().columns.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& value = catalogue.tables.front().columns[i].defaultValue;
        const std::string note =
            "t.c" + std::to_string(i) + ": its default is an expression, which is not taken";
        const std::string withoutValue = std::ranges::count(notes, note) == 1 ? "an expression" : "";
        EXPECT_EQ(value ? "=" + *value : withoutValue, cases[i].second) << cases[i].first;
    }
}

TEST_F(PostgresCatalogue, TellsWhatItCannotTake) {
    const auto catalogue = Read(R"(
        create type mood as enum ('sad', 'cheerful');
        create type number as (re float, im float);
        create domain code as char(3) not null default 'abc' check (value <> '');
        create domain mycode as code;
        create table t (s serial, i int generated always as identity, d mycode, m mood default 'sad', n number,
                        ms mood[], v interval day to second (3), c int generated always as (1) stored);
        create unique index part on t (i) where m = 'sad';
        create index expr on t (i, lower(d));
        create index deep on t (i desc nulls last) include (c);
        create index hashed on t using hash (i);
        create schema other;
        create table other.t (a int primary key, b int unique);
        create table k (a int references other.t, b int references other.t (b) on delete set null on update cascade,
                        exclude using btree (a with =));
        create table p (a int, b int, primary key (a)) partition by range (a);
        create table p1 partition of p default;
        create materialized view mv as select 1 as one;)");
    EXPECT_EQ(Shown(catalogue),
              (Lines{"t: s [integer]! i [integer]! d [character(3)]!=abc m [character varying(8)]=sad n "
                     "[public.number] ms [mood[]] v [interval] c [integer]; index part +i; index deep -i; "
                     "index hashed +i",
                     "k: a [integer] b [integer]; key k_a_fkey to other.t a>a; key k_b_fkey to other.t b>b",
                     "p: a [integer]! b [integer]; primary p_pkey +a", "mv view: one [integer]"}));
    EXPECT_EQ(Notes(catalogue),
              (Lines{"p: it is partitioned, and is taken as one table",
                     "t.s: its values come from a sequence, which is not taken",
                     "t.i: its values come from a sequence, which is not taken",
                     "t.d: the domain mycode becomes the type under it, without its checks",
                     "t.m: the values of the enumeration mood are not taken",
                     "t.c: it is computed, and its expression is not taken",
                     "part: the condition of the index is not taken, so that it is no longer unique",
                     "expr: an index on an expression is left out",
                     "deep: the columns that the index includes are not taken",
                     "deep: the place of nulls in the order of i is not taken",
                     "hashed: its kind, hash, is not taken", "k_a_excl: an exclusion is left out",
                     "k -> other.t: ON DELETE SET NULL becomes RESTRICT",
                     "k -> other.t: ON UPDATE CASCADE is not taken"}));
}

TEST_F(PostgresCatalogue, ADatabaseHasOneNameHoweverItIsReached) {
    const std::string address = server_.Address(database_);
    const std::string host = address.substr(address.find("%2F"));
    std::string folder = host;
    for (auto at = folder.find("%2F"); at != std::string::npos; at = folder.find("%2F"))
        folder.replace(at, 3, "/");
    const std::string place = "host=" + folder + " dbname=" + database_;
    server_.Run(database_, "create schema \"s t\"; create role other login");
    for (const auto& connection :
         {address, address + "&schema=public&port=5432", place + " user=other password=secret"})
        EXPECT_EQ(ReadPostgresCatalogue(connection).place, place);
    EXPECT_EQ(ReadPostgresCatalogue(address + "&schema=s%20t").place, place + " schema='s t'");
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
