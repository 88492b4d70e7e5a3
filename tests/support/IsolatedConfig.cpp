// Built into every test program: the process gets a configuration folder of its own
// ($XDG_CONFIG_HOME, a fresh temporary folder removed at the end), so that settings,
// templates and Qt's own settings written by any test never reach the user's ~/.config.
// Tests that look at the settings point XDG_CONFIG_HOME at a folder of their own.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class IsolatedConfig {
public:
    IsolatedConfig()
    {
        std::error_code error;
        std::string pattern = (std::filesystem::temp_directory_path(error) / "vrd_config_XXXXXX").string();
        if (error || !mkdtemp(pattern.data()))
            std::abort(); // never fall back to the real folder
        m_folder = pattern;
        setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
    }
    ~IsolatedConfig()
    {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

private:
    std::string m_folder;
};

const IsolatedConfig g_isolatedConfig;

} // namespace
