// Where the save goes by default. Only the environment is changed here; no directory is created.

#include <cstdlib>
#include <optional>

#include "engine/store/save_dir.h"
#include "store_test_support.h"

namespace se::test {
namespace {

// Sets or unsets an environment variable for one test and puts the old value back afterwards.
class EnvOverride {
  public:
    EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~EnvOverride() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

struct DirCase {
    const char* name;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    const char* expected;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const DirCase& c, std::ostream* os) {
    *os << c.name;
}

const DirCase kCases[] = {
    {"XdgDataHome", "/data/ann", "/home/ann", "/data/ann/school-escape"},
    {"XdgDataHomeWithTrailingSlash", "/data/ann/", "/home/ann", "/data/ann/school-escape"},
    {"XdgUnset", std::nullopt, "/home/ann", "/home/ann/.local/share/school-escape"},
    {"XdgEmpty", "", "/home/ann", "/home/ann/.local/share/school-escape"},
    // A relative value is invalid by the XDG rules and would move with the current directory.
    {"XdgRelative", "data", "/home/ann", "/home/ann/.local/share/school-escape"},
};

class DefaultSaveDirTest : public ::testing::TestWithParam<DirCase> {};

TEST_P(DefaultSaveDirTest, FollowsTheEnvironment) {
    EnvOverride xdg("XDG_DATA_HOME", GetParam().xdgDataHome);
    EnvOverride home("HOME", GetParam().home);
    EXPECT_EQ(defaultSaveDir("school-escape").lexically_normal(),
              fs::path(GetParam().expected).lexically_normal());
}

INSTANTIATE_TEST_SUITE_P(Cases, DefaultSaveDirTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DefaultSaveDir, WithoutUsableHomeFallsBackToTheAccountsHome) {
    EnvOverride xdg("XDG_DATA_HOME", std::nullopt);
    EnvOverride home("HOME", "relative/home");
    fs::path dir = defaultSaveDir("school-escape");
    // The account database always knows a home for the user running the tests.
    EXPECT_TRUE(dir.is_absolute()) << dir;
    EXPECT_EQ(dir.filename(), "school-escape");
    EXPECT_EQ(dir.parent_path().filename(), "share");
    EXPECT_EQ(dir.string().find("relative"), std::string::npos) << dir;
}

}  // namespace
}  // namespace se::test
