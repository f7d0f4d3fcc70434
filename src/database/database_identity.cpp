#include "database/database_identity.h"

#include <algorithm>

#include "base/digest.h"
#include "storage/file.h"
#include "storage/little_endian.h"

namespace tessla {
namespace {

namespace fmt = identity_format;

std::uint64_t digestOf(std::span<const std::uint8_t> bytes) {
    Digest digest;
    digest.add(bytes.first(fmt::kDigestOffset));
    return digest.value();
}

IdentityReading refused(std::string problem) {
    return {std::nullopt, std::move(problem)};
}

}  // namespace

std::string identityFilePath(const std::string& hd) {
    return hd + std::string(kIdentityFileName);
}

std::vector<std::uint8_t> identityBytes(const DatabaseIdentity& identity) {
    std::vector<std::uint8_t> bytes(fmt::kFileSize);
    std::ranges::copy(fmt::kMagic, bytes.begin() + fmt::kMagicOffset);
    putFixed32(bytes.data() + fmt::kVersionOffset, fmt::kVersion);
    putFixed32(bytes.data() + fmt::kYearOffset, static_cast<std::uint32_t>(identity.censusYear));
    putFixed32(bytes.data() + fmt::kPersonsOffset, identity.persons);
    putFixed64(bytes.data() + fmt::kBuildOffset, identity.build.value());
    putFixed64(bytes.data() + fmt::kDigestOffset, digestOf(bytes));
    return bytes;
}

bool writeDatabaseIdentity(const std::string& path, const DatabaseIdentity& identity) {
    if (!identity.build || *identity.build == 0 || !isCensusYear(identity.censusYear)) return false;
    const std::vector<std::uint8_t> bytes = identityBytes(identity);
    std::optional<File> file = File::create(path);
    return file && file->writeAt(0, bytes.data(), bytes.size()) && file->close();
}

IdentityReading parseDatabaseIdentity(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != fmt::kFileSize)
        return refused("is not " + std::to_string(fmt::kFileSize) + " bytes long");
    const std::string_view magic(reinterpret_cast<const char*>(bytes.data()) + fmt::kMagicOffset,
                                 fmt::kMagic.size());
    if (magic != fmt::kMagic) return refused("is no database identity");
    if (const std::uint32_t version = getFixed32(bytes.data() + fmt::kVersionOffset);
        version != fmt::kVersion)
        return refused("is of another layout (version " + std::to_string(version) + ")");
    if (getFixed64(bytes.data() + fmt::kDigestOffset) != digestOf(bytes)) return refused("is garbled");
    const std::uint32_t year = getFixed32(bytes.data() + fmt::kYearOffset);
    if (year > static_cast<std::uint32_t>(kLastCensusYear) || !isCensusYear(static_cast<int>(year)))
        return refused("names the census year " + std::to_string(year) + ", not one of " +
                       std::to_string(kFirstCensusYear) + "-" + std::to_string(kLastCensusYear));
    const std::uint64_t build = getFixed64(bytes.data() + fmt::kBuildOffset);
    if (build == 0) return refused("names no build");
    return {DatabaseIdentity{static_cast<int>(year), getFixed32(bytes.data() + fmt::kPersonsOffset), build},
            {}};
}

IdentityReading readDatabaseIdentity(const std::string& hd, std::uint32_t listedPersons) {
    const std::string path = identityFilePath(hd);
    if (!File::exists(path)) return {DatabaseIdentity{kDefaultCensusYear, listedPersons, std::nullopt}, {}};
    std::optional<File> file = File::open(path, File::Access::ReadOnly);
    const std::optional<std::uint64_t> size = file ? file->size() : std::nullopt;
    // One byte more than an identity is enough to see that a file is too long.
    std::vector<std::uint8_t> bytes(std::min<std::uint64_t>(size.value_or(0), fmt::kFileSize + 1));
    if (!size || !file->readExactAt(0, bytes.data(), bytes.size())) return refused(path + " cannot be read");
    IdentityReading reading = parseDatabaseIdentity(bytes);
    if (!reading.identity) return refused(path + " " + reading.problem);
    if (reading.identity->persons != listedPersons) {
        return refused(path + " counts " + std::to_string(reading.identity->persons) +
                       " persons, the master list " + std::to_string(listedPersons));
    }
    return reading;
}

}  // namespace tessla
