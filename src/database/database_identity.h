#pragma once

// What a database is: the year of its census, the persons it holds and the build that made it. The
// builder writes it into the database's HD folder as `tessl.id`; opening the database reads it. A
// database built before databases had an identity has no such file: it is a census of 1890 with no
// build. Another database's file (a link between two censuses, say) can name this one by its identity
// and see when the database it names has been built anew.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessla {

// The census years a database may hold, and the year of a database that does not say.
inline constexpr int kFirstCensusYear = 1860;
inline constexpr int kLastCensusYear = 1930;
inline constexpr int kDefaultCensusYear = 1890;

constexpr bool isCensusYear(int year) {
    return year >= kFirstCensusYear && year <= kLastCensusYear;
}

struct DatabaseIdentity {
    int censusYear = kDefaultCensusYear;
    std::uint32_t persons = 0;
    // Different for every build; nothing for a database built before databases had an identity.
    std::optional<std::uint64_t> build;

    bool operator==(const DatabaseIdentity&) const = default;
};

inline constexpr std::string_view kIdentityFileName = "tessl.id";

// The byte layout of `tessl.id`; all integers little-endian.
namespace identity_format {
// Bytes 0-3: the magic, "TSID".
inline constexpr std::size_t kMagicOffset = 0;
inline constexpr std::string_view kMagic = "TSID";
// Bytes 4-7: the layout's version; a later one is refused rather than misread.
inline constexpr std::size_t kVersionOffset = 4;
inline constexpr std::uint32_t kVersion = 1;
// Bytes 8-11: the census year, kFirstCensusYear … kLastCensusYear.
inline constexpr std::size_t kYearOffset = 8;
// Bytes 12-15: the persons of the master list.
inline constexpr std::size_t kPersonsOffset = 12;
// Bytes 16-23: the build, never 0.
inline constexpr std::size_t kBuildOffset = 16;
// Bytes 24-31: the digest (base/digest.h) of bytes 0-23. The file ends there.
inline constexpr std::size_t kDigestOffset = 24;
inline constexpr std::size_t kFileSize = 32;
}  // namespace identity_format

// "<hd>tessl.id"; `hd` ends with "/".
std::string identityFilePath(const std::string& hd);

// The file's bytes; `identity` must have a build.
std::vector<std::uint8_t> identityBytes(const DatabaseIdentity& identity);
// Writes the file; false when it cannot be written or the identity has no build.
bool writeDatabaseIdentity(const std::string& path, const DatabaseIdentity& identity);

// What reading an identity found: the identity, or why the file cannot be used.
struct IdentityReading {
    std::optional<DatabaseIdentity> identity;
    std::string problem;  // empty when the identity was read
};

// The identity in the bytes of a file; a file of another size or layout, one whose digest does not
// match, a year outside the census years or a build of 0 is refused.
IdentityReading parseDatabaseIdentity(std::span<const std::uint8_t> bytes);
// The identity of the database whose HD folder is `hd` and whose master list holds `listedPersons`. A
// database without the file is a census of kDefaultCensusYear with those persons and no build; a file
// that cannot be read or used, or that counts other persons, gives the problem, naming the file.
IdentityReading readDatabaseIdentity(const std::string& hd, std::uint32_t listedPersons);

}  // namespace tessla
