/*
 * Checks how record files are saved, loaded and deleted below a world's data folder: round trips,
 * damage, refused names, a save that runs out of room and symbolic links. The fixture builds a
 * world over a temporary folder, the static FileSystemIO calls resolve their paths below it, and
 * tests write raw bytes into the same files to stage damage. Failures arrive in different ways:
 * Load gives an empty result for a missing, foreign or damaged file, with a log line for damage,
 * while refused or failed saves and deletes throw. One test drives the serializer alone, without
 * the disk.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "lumora/achievements/TreasureSaveData.h"
#include "lumora/basic/FileSystemIO.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/prefs/DataFiles.h"
#include "tests/support/TempFolder.h"

using Lumora::Achievements::TreasureSaveData;
using Lumora::Basic::FileSystemIO;
using SaveFolder = Lumora::Basic::FileSystemIO::SaveFolder;

namespace {

// Another record type, to tell files of one type from the other.
struct Note {
  // A file carries the type name of its records, and loading it as a type with another name gives
  // an empty result.
  static constexpr std::string_view RecordTypeName = "Note";
  std::string text;
  // Optional around a vector gives three states that must survive a save: absent, present but
  // empty, and present with values.
  std::optional<std::vector<float>> marks;
  // Member by member equality, which lets EXPECT_EQ compare whole vectors of loaded and saved
  // records.
  friend bool operator==(const Note&, const Note&) = default;
  // Ties each stored key to its member. Load messages name a member by its key, as in record 0
  // member "claimed", so renaming a key changes both the file and the message.
  static void DescribeMembers(Lumora::Basic::RecordMembers<Note>& members) {
    members.Member("text", &Note::text).Member("marks", &Note::marks);
  }
};

class FileSystemIOTest : public ::testing::Test {
 protected:
  // Options reads folder, so folder has to be declared before world: members are initialised in
  // declaration order, whatever the order written here. The same order destroys the world before
  // its folder.
  FileSystemIOTest() : world(Options()) {}
  Platform::WorldOptions Options() {
    Platform::WorldOptions options;
    options.dataFolder = folder / "data";
    return options;
  }
  // Spells the path out instead of asking GetBasePath, so a wrong base path shows up as a missing
  // file.
  std::filesystem::path General() const { return folder / "data" / "Saves" / "General"; }
  // Stream buffer iterators skip no whitespace, so the bytes come back exactly as stored. A file
  // that cannot be opened gives an empty vector, not an error.
  std::vector<char> Bytes(const std::filesystem::path& file) const {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Creates or replaces the file but not its folder, so a test has to save something or create the
  // folder first.
  void Overwrite(const std::filesystem::path& file, const std::string& bytes) const {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }

  TempFolder folder;
  Platform::World world;
};

}  // namespace

TEST_F(FileSystemIOTest, FoldersLieBelowTheDataFolder) {
  EXPECT_EQ(FileSystemIO::GetBasePath(SaveFolder::General), (folder / "data" / "Saves" / "General").string());
  EXPECT_EQ(FileSystemIO::GetBasePath(SaveFolder::CreativeTracker),
            (folder / "data" / "Saves" / "CreativeTrackerFiles").string());
  EXPECT_EQ(FileSystemIO::GetBasePath(SaveFolder::Player), (folder / "data" / "Saves" / "Player").string());
  // A value outside the known folders gives an empty path here, whereas Save with such a value
  // throws std::invalid_argument.
  EXPECT_EQ(FileSystemIO::GetBasePath(static_cast<SaveFolder>(7)), "");
}

TEST_F(FileSystemIOTest, LoadOfAMissingFileGivesNothingAndCreatesNoFolder) {
  // A missing file is a normal first start: the result is empty and nothing is thrown. Loading
  // must not create folders as a side effect; the first save does that.
  EXPECT_FALSE(FileSystemIO::Load<TreasureSaveData>(SaveFolder::General, "achievements.bsf"));
  EXPECT_FALSE(std::filesystem::exists(folder / "data" / "Saves"));
}

TEST_F(FileSystemIOTest, FirstSaveCreatesTheFolderAndLoadGivesTheRecordsBack) {
  const std::vector<TreasureSaveData> saved{{1, true}, {2, false}, {7, true}};
  EXPECT_TRUE(FileSystemIO::Save(saved, SaveFolder::General, "achievements.bsf"));
  EXPECT_TRUE(std::filesystem::is_regular_file(General() / "achievements.bsf"));
  EXPECT_EQ(FileSystemIO::Load<TreasureSaveData>(SaveFolder::General, "achievements.bsf"), saved);
  // Nothing but the file itself is left in the folder (no temporary file).
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(General()), std::filesystem::directory_iterator()), 1);
}

TEST_F(FileSystemIOTest, RecordsKeepOptionalMembersAbsentOrPresent) {
  // One record for each state of the optional member. 0.5 and -1.25 are exact in binary, so
  // comparing the floats with == is sound.
  const std::vector<Note> saved{{"plain", std::nullopt}, {"marked", std::vector<float>{0.5f, -1.25f}},
                                {"empty", std::vector<float>{}}};
  FileSystemIO::Save(saved, SaveFolder::Player, "notes");
  EXPECT_EQ(FileSystemIO::Load<Note>(SaveFolder::Player, "notes"), saved);
}

TEST_F(FileSystemIOTest, AShorterSaveLeavesNoBytesOfTheLongerFile) {
  std::vector<TreasureSaveData> many;
  // 200 records make the first file far longer than the second, so leftover bytes from it would
  // push the size over the limit of a tenth.
  for (int id = 0; id < 200; ++id) many.emplace_back(id, true);
  FileSystemIO::Save(many, SaveFolder::General, "achievements.bsf");
  const auto longSize = std::filesystem::file_size(General() / "achievements.bsf");
  FileSystemIO::Save(std::vector<TreasureSaveData>{{5, false}}, SaveFolder::General, "achievements.bsf");
  EXPECT_LT(std::filesystem::file_size(General() / "achievements.bsf"), longSize / 10);
  EXPECT_EQ(FileSystemIO::Load<TreasureSaveData>(SaveFolder::General, "achievements.bsf"),
            (std::vector<TreasureSaveData>{{5, false}}));
}

TEST_F(FileSystemIOTest, AnEmptyArrayLoadsAsAnEmptyArray) {
  FileSystemIO::Save(std::vector<TreasureSaveData>{}, SaveFolder::General, "achievements.bsf");
  // An empty array and no file are different answers: the first is an optional holding an empty
  // vector, the second an empty optional. The ASSERT has to come before the optional is
  // dereferenced.
  const auto loaded = FileSystemIO::Load<TreasureSaveData>(SaveFolder::General, "achievements.bsf");
  ASSERT_TRUE(loaded.has_value());
  EXPECT_TRUE(loaded->empty());
}

TEST_F(FileSystemIOTest, AFileOfAnotherRecordTypeGivesNothingWithoutAMessage) {
  FileSystemIO::Save(std::vector<Note>{{"x", std::nullopt}}, SaveFolder::General, "achievements.bsf");
  FileSystemIO::SaveSingle(TreasureSaveData{3, true}, SaveFolder::General, "single.bsf");
  // Starts after the saves, so the check for silence below covers the three loads alone.
  const Platform::LogCapture log;
  EXPECT_FALSE(FileSystemIO::Load<TreasureSaveData>(SaveFolder::General, "achievements.bsf"));
  EXPECT_FALSE(FileSystemIO::Load<TreasureSaveData>(SaveFolder::General, "single.bsf"));  // one record, not an array
  // The file does hold a single record here, so the type name by itself is what makes the load
  // come back empty.
  EXPECT_FALSE(FileSystemIO::LoadSingle<Note>(SaveFolder::General, "single.bsf"));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FileSystemIOTest, ADamagedFileGivesNothingAndOneMessageNamingIt) {
  FileSystemIO::Save(std::vector<TreasureSaveData>{{1, true}, {2, true}}, SaveFolder::General, "achievements.bsf");
  const std::vector<char> good = Bytes(General() / "achievements.bsf");
  // A fixed seed makes the noise the same on each run, so the expected message cannot change from
  // one run to the next.
  Platform::Random random(42);
  std::string noise(300, '\0');
  for (char& byte : noise) byte = static_cast<char>(random.NextUInt());
  // A well-formed document with the right format, version and type. Its one fault is text where
  // claimed needs a boolean, so reading gets as far as the members of record 0.
  std::vector<uint8_t> wrongMember = nlohmann::json::to_cbor(nlohmann::json{
      {"format", "lumora.records"}, {"version", 1}, {"type", "TreasureSaveData"}, {"array", true},
      {"data", {{{"id", 1}, {"claimed", "yes"}}}}});
  // Each case pairs the file's bytes with a phrase the log message has to contain. The bytes are
  // held as std::string because they may include zeros.
  const struct {
    const char* what;
    std::string bytes;
    const char* expected;
  } cases[] = {
      {"truncated", std::string(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)), "not a record file"},
      {"random bytes", noise, "not a record file"},
      {"empty", "", "not a record file"},
      {"plain CBOR of something else", std::string("\x83\x01\x02\x03"), "no record format marker"},
      {"a member of the wrong kind", std::string(wrongMember.begin(), wrongMember.end()),
       "record 0 member \"claimed\": expected true or false"},
      // 60 000 arrays in one another (60 KB): read by recursion, it would overflow the stack.
      {"nested without end", std::string(60000, '\x81') + '\x00', "nested deeper than 64 levels"},
  };
  for (const auto& damaged : cases) {
    // Written anew for each case, because the load before it moved the damaged file away.
    Overwrite(General() / "achievements.bsf", damaged.bytes);
    // A new capture for each pass, so the count of one message belongs to this case alone.
    const Platform::LogCapture log;
    EXPECT_FALSE(FileSystemIO::Load<TreasureSaveData>(SaveFolder::General, "achievements.bsf")) << damaged.what;
    ASSERT_EQ(log.Lines().size(), 1u) << damaged.what;
    const std::string& line = log.Lines()[0].text;
    EXPECT_NE(line.find((General() / "achievements.bsf").string() + " is damaged"), std::string::npos) << line;
    EXPECT_NE(line.find(damaged.expected), std::string::npos) << damaged.what << ": " << line;
    // Kept aside byte for byte, where the next save cannot reach it.
    EXPECT_FALSE(std::filesystem::exists(General() / "achievements.bsf")) << damaged.what;
    // Cuts the path of the kept copy out of the message. "kept it as " is 11 characters long, so
    // the path starts 11 after the match, and its length is the position of " and went on" less
    // that start. Rewording the message breaks this line.
    const auto kept = line.substr(line.find("kept it as ") + 11, line.find(" and went on") - line.find("kept it as ") - 11);
    const std::vector<char> keptBytes = Bytes(kept);
    EXPECT_EQ(std::string(keptBytes.begin(), keptBytes.end()), damaged.bytes) << damaged.what;
  }
}

TEST_F(FileSystemIOTest, EveryTruncationOfAFileGivesNothing) {
  std::vector<TreasureSaveData> records;
  // Ids 0 to 39, with claimed true for the even ones, so both values of the flag occur in the file
  // that gets cut.
  for (int id = 0; id < 40; ++id) records.emplace_back(id, id % 2 == 0);
  FileSystemIO::Save(records, SaveFolder::General, "achievements.bsf");
  const std::vector<char> good = Bytes(General() / "achievements.bsf");
  const Platform::LogCapture log;
  // Runs from the empty file up to one byte short of the whole. The full length is left out
  // because it would load.
  for (std::size_t length = 0; length < good.size(); ++length) {
    Overwrite(General() / "achievements.bsf", std::string(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)));
    EXPECT_FALSE(FileSystemIO::Load<TreasureSaveData>(SaveFolder::General, "achievements.bsf")) << length;
  }
  // One message for each length tried: a file of n bytes gives n truncations, from 0 to n - 1, and
  // so n lines.
  EXPECT_EQ(log.Lines().size(), good.size());
}

TEST_F(FileSystemIOTest, LoadSingleOfAMissingFileGivesADefaultRecordAndDamageThrows) {
  // A missing single record comes back as a default one, unlike Load, which gives an empty
  // optional for a missing array.
  EXPECT_EQ(FileSystemIO::LoadSingle<TreasureSaveData>(SaveFolder::General, "one.bsf"), TreasureSaveData());
  FileSystemIO::SaveSingle(TreasureSaveData{4, true}, SaveFolder::General, "one.bsf");
  EXPECT_EQ(FileSystemIO::LoadSingle<TreasureSaveData>(SaveFolder::General, "one.bsf"), TreasureSaveData(4, true));
  // Damage in a single record reaches the caller as an exception, where Load would log it and
  // return nothing.
  Overwrite(General() / "one.bsf", "garbage");
  EXPECT_THROW(FileSystemIO::LoadSingle<TreasureSaveData>(SaveFolder::General, "one.bsf"),
               Lumora::Basic::RecordFormatError);
}

TEST_F(FileSystemIOTest, DeleteRemovesTheFileAndIgnoresAMissingOne) {
  // Nothing has been saved yet, so even the folder is missing, and Delete still has to return
  // quietly.
  EXPECT_NO_THROW(FileSystemIO::Delete(SaveFolder::General, "achievements.bsf"));
  FileSystemIO::Save(std::vector<TreasureSaveData>{{1, true}}, SaveFolder::General, "achievements.bsf");
  FileSystemIO::Delete(SaveFolder::General, "achievements.bsf");
  EXPECT_FALSE(std::filesystem::exists(General() / "achievements.bsf"));
}

TEST_F(FileSystemIOTest, NamesThatLeaveTheFolderAreRefused) {
  // Covers an empty name, the two dot names, a climb to the parent, a nested path and an absolute
  // path. Save and Delete must refuse them alike, since either could otherwise act outside the
  // save folder.
  for (const char* name : {"", ".", "..", "../escape", "a/b", "/etc/passwd"}) {
    EXPECT_THROW(FileSystemIO::Save(std::vector<TreasureSaveData>{}, SaveFolder::General, name),
                 Platform::DataFileError)
        << name;
    EXPECT_THROW(FileSystemIO::Delete(SaveFolder::General, name), Platform::DataFileError) << name;
  }
  EXPECT_THROW(FileSystemIO::Save(std::vector<TreasureSaveData>{}, static_cast<SaveFolder>(9), "x"),
               std::invalid_argument);
  EXPECT_FALSE(std::filesystem::exists(folder / "escape"));
}

// A disk that fills up in the middle of a save: the old collection stays
// whole and the caller hears of the failure.
TEST_F(FileSystemIOTest, AFailedSaveLeavesTheOldFileAndReachesTheCaller) {
  const std::vector<TreasureSaveData> old{{1, true}, {2, false}};
  FileSystemIO::Save(old, SaveFolder::General, "achievements.bsf");
  std::vector<TreasureSaveData> big;
  // 5000 records take more than 1024 bytes even at one byte each, so the save is certain to hit
  // the limit set below.
  for (int id = 0; id < 5000; ++id) big.emplace_back(id, true);

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Writing past the file size limit raises SIGXFSZ, which ends the process by default. With the
  // signal ignored the write fails with an error instead, which Save can turn into an exception.
  // This has to happen before the limit is lowered.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
  // soft one again without privileges.
  small.rlim_cur = 1024;  // bytes a file may grow to: far less than the big save needs
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // EXPECT rather than ASSERT, so that a failure here still runs the lines that restore the limit
  // and the signal handler for later tests.
  EXPECT_THROW(FileSystemIO::Save(big, SaveFolder::General, "achievements.bsf"), Platform::DataFileError);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(FileSystemIO::Load<TreasureSaveData>(SaveFolder::General, "achievements.bsf"), old);
  // The one entry is the old file: the failed save has to remove whatever it had written so far.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(General()), std::filesystem::directory_iterator()), 1);
}

TEST(RecordSerializerTest, ArraysOfEveryLengthComeBackWhole) {
  // CBOR stores a length up to 23 in the first byte, and longer ones in 1, 2 or 4 further bytes.
  // The counts sit on both sides of each change: 23 and 24, 255 and 256, 65535 and 65536.
  for (const std::size_t count : {0u, 1u, 23u, 24u, 255u, 256u, 65535u, 65536u, 70000u}) {
    std::vector<TreasureSaveData> records;
    // Ids start at -5, so the first five records are negative, which CBOR encodes as a different
    // kind of number from 0 upwards.
    for (std::size_t i = 0; i < count; ++i) records.emplace_back(static_cast<std::int32_t>(i) - 5, i % 3 == 0);
    const std::vector<std::uint8_t> bytes = Lumora::Basic::RecordSerializer::SerializeArray(records);
    EXPECT_EQ(Lumora::Basic::RecordSerializer::DeserializeArray<TreasureSaveData>(bytes), records) << count;
    // Another reader of CBOR sees the same document.
    const nlohmann::json document = nlohmann::json::from_cbor(bytes);
    EXPECT_EQ(document.at("type"), "TreasureSaveData");
    EXPECT_EQ(document.at("data").size(), count);
  }
}

// A link below the data folder, to a folder or to a file, never leads a save
// or a load elsewhere.
TEST_F(FileSystemIOTest, ALinkBelowTheDataFolderIsRefusedAndNothingHappensAtItsTarget) {
  const auto elsewhere = folder / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  // Creates Saves but not General, so that the link can take General's place.
  std::filesystem::create_directories(General().parent_path());
  std::filesystem::create_directory_symlink(elsewhere, General());
  try {
    FileSystemIO::Save(std::vector<TreasureSaveData>{{1, true}}, SaveFolder::General, "achievements.bsf");
    // Reached only if Save did not throw. The try block is used in place of EXPECT_THROW because
    // the message is checked as well.
    ADD_FAILURE() << "saved through a link";
  } catch (const Platform::DataFileError& error) {
    EXPECT_NE(std::string(error.what()).find(General().string() + " is a symbolic link"), std::string::npos)
        << error.what();
  }
  // Removes the link itself and not the folder it points to. A real folder then takes its place,
  // so the second half tests a link in the file's position.
  std::filesystem::remove(General());
  std::filesystem::create_directory(General());
  Overwrite(elsewhere / "target", "secret");
  std::filesystem::create_symlink(elsewhere / "target", General() / "achievements.bsf");
  const Platform::LogCapture log;
  // Load reports the link in the log and gives nothing, while Save and Delete below throw.
  EXPECT_FALSE(FileSystemIO::Load<TreasureSaveData>(SaveFolder::General, "achievements.bsf"));
  EXPECT_TRUE(log.Contains("is a symbolic link"));
  EXPECT_THROW(FileSystemIO::Save(std::vector<TreasureSaveData>{}, SaveFolder::General, "achievements.bsf"),
               Platform::DataFileError);
  EXPECT_THROW(FileSystemIO::Delete(SaveFolder::General, "achievements.bsf"), Platform::DataFileError);
  // The target file is the only entry, so the save through the folder link left nothing behind
  // either.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(elsewhere), {}), 1);
  const std::vector<char> target = Bytes(elsewhere / "target");
  EXPECT_EQ(std::string(target.begin(), target.end()), "secret");
}
