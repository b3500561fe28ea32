#include "workbench/load/load_repository.h"

#include <algorithm>

#include "platform/db/database.h"
#include "platform/files/file_service.h"
#include "support/raw_sql.h"
#include "workbench/workspace_fixture.h"

namespace tessel::workbench {
namespace {

using Lines = std::vector<std::string>;

// Letters, digits and '_'; a letter first.
std::string LettersAndDigits(std::string_view name) {
    std::string kept;
    for (const char c : name)
        if (std::isalpha(static_cast<unsigned char>(c)) || (!kept.empty() && (std::isdigit(c) || c == '_')))
            kept += c;
    return kept;
}

class LoadRepositoryTest : public WorkspaceFixture {
  protected:
    LoadOutcome Load(const std::string& source = "a.db") {
        return LoadFrom(ReadSource("sqlite:" + folder_ / source, Open().Path()));
    }

    LoadOutcome LoadFrom(const workbench::Source& source) {
        const auto workspace = Open();
        return LoadRepository(source, {.folder = workspace.Path(),
                                       .file = *workspace.File(),
                                       .templateDatabase = std::string(TESSEL_SHARE) + "/DBSchema.mdb",
                                       .nameRule = rule_,
                                       .now = now_});
    }

    void Source(const std::string& sql, const std::string& source = "a.db") {
        test::RunRawSql(folder_ / source, sql);
    }

    // The query's rows in the repository-wide schema database, fields parted by blanks.
    Lines Rows(const std::string& sql) {
        Lines rows;
        const auto database = db::Database::Open(database_);
        for (auto row = database->Select(sql); row.Next();) {
            rows.emplace_back();
            for (const auto& field : row.Fields())
                rows.back() += (rows.back().empty() ? "" : " ") + row.Text(field);
        }
        return rows;
    }

    std::string AttributeOf(const std::string& identifier, const char* name) {
        const Value value = OpenRepository().ObjectById(identifier)->Attribute(name);
        return value.IsNull() ? "-" : *value.As<std::string>();
    }

    static Lines Whats(const LoadOutcome& outcome) {
        Lines lines;
        for (const auto& [what, remark] : outcome.notes) lines.push_back(what + ": " + remark);
        return lines;
    }

    const std::string database_ = folder_ / "w/DBSchema.mdb";
    NameRule rule_ = LettersAndDigits;
    DateTime now_ = *ParseIso("2026-01-31T10:00:00");
};

TEST_F(LoadRepositoryTest, MakesTablesAndObjects) {
    Source(R"(create table a (x int, y int);
              create table b (k int primary key, m int references a (y));
              create view v as select k from b;)");
    const auto outcome = Load();
    EXPECT_EQ(outcome.added, (Lines{"a", "b", "v"}));
    EXPECT_EQ(outcome.tables, 2U);
    EXPECT_EQ(outcome.views, 1U);

    const std::string source = "sqlite:" + folder_ / "a.db";
    EXPECT_EQ(Rows("select TableName, RepObjId, Created, CreatedVia, CVRL from Tables order by TabID"),
              (Lines{"a O2 2026-01-31T10:00:00 " + source + " obj:O2",
                     "b O3 2026-01-31T10:00:00 " + source + " obj:O3",
                     "v O4 2026-01-31T10:00:00 " + source + " obj:O4"}));
    EXPECT_EQ(AttributeOf("O2", "Name") + AttributeOf("O2", "IsView") + AttributeOf("O4", "IsView"),
              "aFalseTrue");
    EXPECT_EQ(AttributeOf("O3", "Modified"), "2026-01-31T10:00:00");
    EXPECT_EQ(AttributeOf("O3", "LoadedFrom"), source);
    EXPECT_EQ(Rows("select ColumnName, CVRL from Columns where TabID < 3 order by ColumnID"),
              (Lines{"x obj:O2", "y obj:O2", "k obj:O3", "m obj:O3"}));
    EXPECT_EQ(Rows("select KeyName from ForeignKeys"), Lines{"FK_b_a"});
}

TEST_F(LoadRepositoryTest, CommentsAreTakenAndFollowed) {
    workbench::Source source{"server:x", {{{.name = "t", .comment = "table's"}}, {}}};
    db::SourceTable& table = source.catalogue.tables[0];
    table.columns = {{"a", "int", true, {}, "column's"}, {"b", "int"}};
    table.indexes = {{.name = "i", .columns = {{"a"}}, .comment = "index's"}};
    table.keys = {{.name = "k", .refTable = "t", .pairs = {{"a", "b"}}, .comment = "key's"}};
    LoadFrom(source);
    const auto comments = [&] {
        return Rows(
            "select Comments from Tables union all select Comments from Columns union all select Comment "
            "from Indices union all select Comment from ForeignKeys");
    };
    EXPECT_EQ(comments(), (Lines{"table's", "column's", "", "index's", "key's"}));
    EXPECT_TRUE(LoadFrom(source).changed.empty());
    for (auto* comment :
         {&table.comment, &table.columns[0].comment, &table.indexes[0].comment, &table.keys[0].comment}) {
        comment->clear();
        EXPECT_EQ(LoadFrom(source).changed, Lines{"t"});
        EXPECT_TRUE(LoadFrom(source).changed.empty());
    }
    EXPECT_EQ(comments(), Lines(5));
}

TEST_F(LoadRepositoryTest, NamesThatDifferInCaseOnlyAreKeptApart) {
    db::SourceTable upper{.name = "T", .columns = {{"A", "int"}, {"a", "int"}}};
    upper.indexes = {{.name = "i", .columns = {{"a", true}, {"A"}, {"a"}}}};
    db::SourceTable lower{.name = "t", .columns = {{"x", "int"}}};
    lower.keys = {{.name = "k", .refTable = "t", .pairs = {{"X", "x"}}}};
    const auto outcome = LoadFrom({"server:x", {{upper, lower, {.name = "u\x01"}}, {}}});
    EXPECT_EQ(outcome.added, (Lines{"T", "t1"}));
    EXPECT_EQ(Whats(outcome).at(0),
              "u: it is left out, for its name holds a control character or is not UTF-8");
    EXPECT_EQ(Rows("select C.ColumnName, P.Direction from IndexColumns P, Columns C where P.ColumnID = "
                   "C.ColumnID order by P.Position"),
              (Lines{"a1 D", "A A"}));
    EXPECT_EQ(Rows("select TabID, RefTabId from ForeignKeys"), Lines{"2 2"});
}

TEST_F(LoadRepositoryTest, NamesAndTypesThatDoNotFitAreChangedAndTold) {
    const std::string longName(70, 'n');
    Source(
        "create table \"a b\" (\"x y\" int, xy json, \"1\" int);"
        "create table ab (" +
        longName + " int, " + longName +
        "2 int);"
        "create table \"あ\" (a int constraint \"k y\" references ab, b int references nowhere (b));");
    const auto outcome = Load();
    EXPECT_EQ(outcome.added, (Lines{"ab", "ab1", "T"}));
    const std::string cut(64, 'n');
    EXPECT_EQ(
        Rows("select T.TableName, C.ColumnName from Columns C, Tables T where C.TabID = T.TabID order by "
             "T.TabID, Position"),
        (Lines{"ab xy", "ab xy1", "ab C", "ab1 " + cut, "ab1 " + cut.substr(0, 58) + "1", "T a", "T b"}));
    EXPECT_EQ(
        Whats(outcome),
        (Lines{"a b: it is called ab here", "a b.x y: it is called xy here", "a b.xy: it is called xy1 here",
               "a b.xy: the type json becomes LONGVARCHAR", "a b.1: it is called C here",
               "ab: it is called ab1 here", "ab." + longName + ": it is called " + cut + " here",
               "ab." + longName + "2: it is called " + cut.substr(0, 58) + "1 here",
               "あ: it is called T here",
               "あ -> ab: the foreign key is left out, for what it refers to is not there",
               "あ -> nowhere: the foreign key is left out, for what it refers to is not there"}));
    EXPECT_TRUE(Load().changed.empty());
}

TEST_F(LoadRepositoryTest, NamesThatComeToTheSameAreNumberedWithoutCountingFromOneAgain) {
    constexpr std::size_t count = 200;
    std::size_t asked = 0;
    rule_ = [&](std::string_view name) {
        ++asked;
        return LettersAndDigits(name);
    };
    workbench::Source source{"server:x", {}};
    for (std::size_t i = 0; i < count; ++i) source.catalogue.tables.push_back({.name = std::to_string(i)});
    EXPECT_EQ(LoadFrom(source).added.back(), "T199");
    EXPECT_LT(asked, 10 * count);
}

TEST_F(LoadRepositoryTest, LoadingAgainChangesNothing) {
    Source("create table a (x int primary key, y int); create table b (z int references a);");
    Load();
    const auto tables = Content(database_);
    const auto objects = FileText();
    now_ = *ParseIso("2027-01-31T10:00:00");
    const auto outcome = Load();
    EXPECT_TRUE(outcome.added.empty() && outcome.changed.empty() && outcome.removed.empty());
    EXPECT_EQ(Content(database_), tables);
    EXPECT_EQ(FileText(), objects);
}

TEST_F(LoadRepositoryTest, OnlyWhatChangedMoves) {
    Source("create table a (x int primary key, y int, z int); create table b (r int references a (y));");
    Load();
    const std::pair<const char*, Lines> changes[] = {
        {"alter table a add column n text", {"a"}},
        {"alter table a drop column z", {"a"}},
        {"create index i on b (r)", {"b"}},
        {"drop index i; create unique index i on b (r)", {"b"}},
        {"drop table b; create table b (r int references a (y) on delete cascade); create unique "
         "index i on b (r)",
         {"b"}},
        {"alter table a rename column y to w", {"a", "b"}},
        {"alter table b rename to c", {}},
    };
    std::string before = AttributeOf("O2", "Modified");
    for (const auto& [sql, changed] : changes) {
        Source(sql);
        EXPECT_EQ(Load().changed, changed) << sql;
        const std::string modified = AttributeOf("O2", "Modified");
        EXPECT_EQ(modified > before, std::ranges::count(changed, "a") > 0) << sql;  // within one second, too
        before = modified;
        EXPECT_EQ(Rows("select Created from Tables where TabID = 1"), Lines{modified}) << sql;
        EXPECT_EQ(Rows("select ColumnID from Columns where TabID = 1 and ColumnName = 'x'"), Lines{"1"})
            << sql;
        EXPECT_EQ(
            Rows("select count(*) as N from ForeignKeyColumns P, Columns C, Columns R where P.ColumnID = "
                 "C.ColumnID and P.RefColumnID = R.ColumnID"),
            Lines{"1"})
            << sql;
        EXPECT_TRUE(Load().changed.empty()) << sql;
    }
}

TEST_F(LoadRepositoryTest, ATableThatReturnsGetsItsObjectBack) {
    Source("create table a (x int primary key); create table b (r int references a);");
    Load();
    Source("drop table a");
    const auto gone = Load();
    EXPECT_EQ(gone.removed, Lines{"a"});
    EXPECT_EQ(gone.changed, Lines{"b"}) << "its key is gone, too";
    EXPECT_EQ(AttributeOf("O2", "Name"), "");
    for (const char* table : {"Indices", "IndexColumns", "ForeignKeys", "ForeignKeyColumns"})
        EXPECT_EQ(Rows(std::string("select count(*) as N from ") + table), Lines{"0"}) << table;
    EXPECT_TRUE(Load().removed.empty());

    Source("create table A (x int); alter table b add column n int; create table a2 (x int);");
    EXPECT_EQ(Load().added, (Lines{"A", "a2"})) << "a name in other letters is another table's";
    Source("drop table A; create table a (x int primary key)");
    const auto back = Load();
    EXPECT_EQ(back.added, Lines{"a"});
    EXPECT_EQ(AttributeOf("O2", "Name"), "a");
    EXPECT_GT(AttributeOf("O2", "Modified"), "2026-01-31T10:00:00");
}

TEST_F(LoadRepositoryTest, OtherSourcesAreNotTouched) {
    Source("create table a (x int); create table hand (x int);");
    Source("create table a (y int); create table c (y int);", "b.db");
    auto repository = OpenRepository();
    const auto hand = Make(repository, "TABLE", "HAND")->Identifier();
    EXPECT_EQ(Load().added, Lines{"a"});
    const auto other = Load("b.db");
    EXPECT_EQ(other.added, Lines{"c"});
    EXPECT_EQ(Whats(other),
              Lines{"a: it is left out, for another source or an entry made by hand has the name a"});
    const auto rows = Rows("select * from Tables where TableName = 'c'");
    Source("drop table a; create table d (x int)");
    EXPECT_EQ(Load().removed, Lines{"a"});
    EXPECT_EQ(Rows("select * from Tables where TableName = 'c'"), rows);
    EXPECT_EQ(AttributeOf(hand, "Name") + AttributeOf(hand, "Modified"), "HAND-");
    EXPECT_EQ(Load("b.db").added, Lines{"a"}) << "the name is free now";
    Source("create table AB1 (x int)");
    Load();
    Source("create table AB (x int); create table \"A.B\" (x int)", "b.db");
    EXPECT_EQ(Load("b.db").added, (Lines{"AB", "AB2"}));
}

TEST_F(LoadRepositoryTest, ALoadThatWasCutOffIsMadeUpFor) {
    Source("create table a (x int)");
    Load();
    const auto objects = FileText();
    Source("alter table a add column y int; create table b (x int)");
    Load();
    files::ReplaceFile(FilePath(), objects);  // as if the program had died between its two files
    Source("drop table b; create table c (x int)");
    const auto outcome = Load();
    EXPECT_EQ(outcome.changed, Lines{"a"});
    EXPECT_EQ(outcome.added, Lines{"c"});
    EXPECT_EQ(Rows("select TableName, RepObjId from Tables order by TableName"), (Lines{"a O2", "c O3"}));
    EXPECT_EQ(Rows("select Created from Tables where TableName = 'a'"), Lines{AttributeOf("O2", "Modified")});
}

TEST_F(LoadRepositoryTest, ADatabaseFromABackupIsBroughtUpToDate) {
    Source("create table a (x int)");
    Load();
    const auto backup = Content(database_);
    Source("alter table a add column y int");
    Load();
    files::ReplaceFile(database_, backup);
    EXPECT_EQ(Load().changed, Lines{"a"});
    EXPECT_EQ(Rows("select count(*) as N from Columns"), Lines{"2"});
}

TEST_F(LoadRepositoryTest, AFailureLeavesBothFilesAsTheyWere) {
    Source("create table a (x int)");
    rule_ = [](std::string_view) -> std::string { throw Error(ErrorKind::Host, "no rule"); };
    const auto objects = FileText();
    EXPECT_EQ(KindThrown([&] { Load(); }), ErrorKind::Host);
    EXPECT_EQ(FileText(), objects);
    for (const auto& entry : std::filesystem::directory_iterator(folder_ / "w"))
        EXPECT_FALSE(entry.path().filename().string().starts_with("DBSchema.mdb")) << entry.path();

    rule_ = LettersAndDigits;
    Write(database_ + ".new", "left by a load that was cut off");
    Load();
    const auto tables = Rows("select * from Tables");
    const auto loaded = FileText();
    Source("drop table a; create table bad (x int)");
    rule_ = [](std::string_view name) {
        if (name == "x") throw Error(ErrorKind::Host, "no rule");
        return std::string(name);
    };
    EXPECT_EQ(KindThrown([&] { Load(); }), ErrorKind::Host);
    EXPECT_EQ(FileText(), loaded);
    EXPECT_EQ(Rows("select * from Tables"), tables);

    // Neither changes when the other cannot be replaced.
    const auto makeFolder = [this](const std::string& path) {
        rule_ = [path](std::string_view name) {
            std::filesystem::remove(path);
            std::filesystem::create_directory(path);
            return std::string(name);
        };
    };
    makeFolder(FilePath());
    EXPECT_EQ(KindThrown([&] { Load(); }), ErrorKind::File);
    EXPECT_EQ(Rows("select * from Tables"), tables);
    std::filesystem::remove(FilePath());
    Write(FilePath(), loaded);
    std::filesystem::remove(database_);
    makeFolder(database_);
    EXPECT_EQ(KindThrown([&] { Load(); }), ErrorKind::File);
    EXPECT_EQ(FileText(), loaded);

    std::filesystem::remove(database_);
    Write(database_ + "-journal", "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7 of the database that was here");
    EXPECT_EQ(KindThrown([&] { Load(); }), ErrorKind::File);
    EXPECT_FALSE(std::filesystem::exists(database_));
}

TEST_F(LoadRepositoryTest, ASourceHasOneNameWhereverTheCommandIsGiven) {
    Source("create table a (x int)", "w/inside.db");
    Source("create table a (x int)", "a.db");
    const std::string workspace = Open().Path();
    const auto name = [&](const std::string& source) { return ReadSource(source, workspace).name; };
    EXPECT_EQ(name("sqlite:" + workspace + "/inside.db"), "sqlite:inside.db");
    EXPECT_EQ(name("sqlite:" + workspace + "/Options/../inside.db"), "sqlite:inside.db");
    EXPECT_EQ(name("sqlite:" + workspace + "/../a.db"), "sqlite:" + folder_ / "a.db");
    std::filesystem::create_symlink("loop", folder_ / "loop");
    EXPECT_EQ(KindThrown([&] { (void)name("sqlite:" + folder_ / "loop/a.db"); }), ErrorKind::File);
    for (const auto* source : {"", "sqlite", "sqlite:", "oracle:x", "a.db", ":x", "oracle:password=secret",
                               "postgre://me:secret@host/db", "postgresql:"}) {
        try {
            (void)ReadSource(source, workspace);
            ADD_FAILURE() << source;
        } catch (const Error& error) {
            EXPECT_EQ(error.Kind(), ErrorKind::Argument) << source;
            EXPECT_EQ(std::string(error.what()).find("secret"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace tessel::workbench
