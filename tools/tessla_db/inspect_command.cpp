// tessla-db inspect --ini FILE
//
// One line per component: name TAB open|closed TAB rows or records TAB file path; the skin
// picture base with its number of pictures; last the database's identity: "identity" TAB census year
// TAB persons TAB build (16 hexadecimal digits, or "none" for a database built without one) TAB file
// path.

#include <cstdio>

#include "base/catalogue.h"
#include "commands.h"
#include "database/database_identity.h"
#include "options.h"
#include "query_database.h"
#include "storage/text_base.h"

namespace tessla::tool {
namespace {

void printLine(std::string_view name, bool open, std::int32_t count, const std::string& path) {
    std::printf("%.*s\t%s\t%d\t%s\n", static_cast<int>(name.size()), name.data(), open ? "open" : "closed",
                count, path.c_str());
}

void printIdentity(const DatabaseIdentity& identity, const std::string& path) {
    char build[17] = "none";
    if (identity.build)
        std::snprintf(build, sizeof build, "%016llx", static_cast<unsigned long long>(*identity.build));
    std::printf("identity\t%d\t%u\t%s\t%s\n", identity.censusYear, identity.persons, build, path.c_str());
}

}  // namespace

int inspectCommand(const Arguments& arguments) {
    return runCommand("inspect", "inspect --ini FILE", [&] {
        const Options options(arguments, {"--ini"}, {});
        const auto query = openQueryDatabase(options.required("--ini"));
        Database& db = query->db;
        const auto files = databaseFiles(query->config.cdbasen, query->config.hdbasen);
        const auto mainFile = [&](std::string_view component) {
            for (const DatabaseFile& file : files) {
                if (file.main && file.component == component) return file.path;
            }
            return std::string();
        };
        printLine("tessllista", db.tessllista().isOpen(), db.tessllista().rowCount(), mainFile("tessllista"));
        printLine("tessl", db.tessl().isOpen(), db.tessl().count(), mainFile("tessl"));
        printLine("textbas", db.textbas().isOpen(), db.textbas().count(), mainFile("textbas"));
        for (int k = 1; k <= 41; ++k) {
            TSPstruktlista& list = db.tessls(k);
            printLine(list.name(), list.isOpen(), list.rowCount(), mainFile(list.name()));
        }
        // The skin picture base opens only when pictures are fetched; here for its count.
        TSPbildbas& skin = db.sysbild();
        skin.oppna();
        const PictureBaseSettings& skinFiles = skinPictureBase();
        printLine(skinFiles.name, skin.isOpen(), skin.count(),
                  filePath(query->config.hdbasen, skinFiles.bfilnamn, skinFiles.bfilext));
        skin.stang();
        printIdentity(db.identity(), identityFilePath(query->config.hdbasen));
        return kExitOk;
    });
}

}  // namespace tessla::tool
