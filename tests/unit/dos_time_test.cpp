// File date and time in DOS packing: local time, 2-second steps, 1980 on.
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/dos_services.h"
#include "tests/support/headless_test.h"

namespace {

namespace dos = platform::dos;

// A calendar time in plain units. It is turned both into DOS packed fields and into host seconds
// so that the two can be compared.
struct Stamp {
  int year, month, day, hour, minute, second;
};

// The year is counted from 1980 and the seconds are halved: 23:59:58 gives ft_tsec 29, and an odd
// second would lose its last second.
dos::ftime packed(const Stamp& s) {
  dos::ftime stamp{};
  stamp.ft_year = s.year - 1980;
  stamp.ft_month = s.month;
  stamp.ft_day = s.day;
  stamp.ft_hour = s.hour;
  stamp.ft_min = s.minute;
  stamp.ft_tsec = s.second / 2;
  return stamp;
}

// mktime reads the fields as local time in the zone SetUp sets. tm_isdst -1 lets it decide summer
// time itself, so the July stamp gets the summer offset.
time_t local_seconds(const Stamp& s) {
  struct tm local = {};
  local.tm_year = s.year - 1900;
  local.tm_mon = s.month - 1;
  local.tm_mday = s.day;
  local.tm_hour = s.hour;
  local.tm_min = s.minute;
  local.tm_sec = s.second;
  local.tm_isdst = -1;
  return std::mktime(&local);
}

// ft_tsec is doubled back to even seconds, so comparing two texts compares every field at once and
// gives a readable failure message.
std::string text(const dos::ftime& t) {
  return std::to_string(t.ft_year + 1980) + "-" + std::to_string(t.ft_month) + "-" +
         std::to_string(t.ft_day) + " " + std::to_string(t.ft_hour) + ":" +
         std::to_string(t.ft_min) + ":" + std::to_string(t.ft_tsec * 2);
}

class DosTime : public tonark::testing::HeadlessTest {
 protected:
  // A zone with summer time, so local time and the DST switch take part.
  void SetUp() override {
    HeadlessTest::SetUp();
    const char* zone = std::getenv("TZ");
    // Both the value and whether TZ existed are kept, so TearDown can unset it rather than set an
    // empty zone.
    saved_zone_ = zone == nullptr ? "" : zone;
    had_zone_ = zone != nullptr;
    ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    ::tzset();
  }
  void TearDown() override {
    if (had_zone_) {
      ::setenv("TZ", saved_zone_.c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
    HeadlessTest::TearDown();
  }

 private:
  std::string saved_zone_;
  bool had_zone_ = false;
};

TEST_F(DosTime, SetThenGetRoundTripsThroughTheClosedFile) {
  // The stamps are the first DOS moment, a year end, a leap day, a summer date and a stamp in
  // 2107.
  const Stamp stamps[] = {{1980, 1, 1, 0, 0, 0},
                          {1999, 12, 31, 23, 59, 58},
                          {2024, 2, 29, 12, 34, 56},
                          {2021, 7, 15, 3, 30, 0},  // summer time
                          {2107, 12, 31, 23, 59, 58}};
  for (const Stamp& s : stamps) {
    dos::ftime wanted = packed(s);
    int16_t handle = dos::_CREAT("STAMP.BIN", 0);
    ASSERT_GE(handle, 0);
    int16_t error;
    ASSERT_EQ(dos::WRITE_HANDLE(handle, "data", 4, &error), 4);
    EXPECT_EQ(dos::SETFTIME(handle, &wanted), 0) << text(wanted);
    ASSERT_EQ(dos::_CLOSE(handle), 0);  // the stamp must survive the close

    struct stat status;
    ASSERT_EQ(::stat("STAMP.BIN", &status), 0);
    // The host mtime must equal the local-time seconds, so SETFTIME takes its fields as local
    // time, summer time included.
    EXPECT_EQ(status.st_mtime, local_seconds(s)) << text(wanted);

    handle = dos::_OPEN("STAMP.BIN", dos::kOpenReadOnly);
    dos::ftime read{};
    EXPECT_EQ(dos::GETFTIME(handle, &read), 0);
    EXPECT_EQ(text(read), text(wanted));
    dos::_CLOSE(handle);
  }
}

// GETFTIME on host times: odd seconds go down to the even one (31 to 30, 59 to 58), and a 1975
// time is raised to 1980-01-01 00:00:00.
TEST_F(DosTime, HostTimesGoToTwoSecondStepsAndTheDosRange) {
  struct Case {
    Stamp host;
    Stamp dos;
  };
  const Case cases[] = {
      {{2021, 6, 15, 13, 45, 31}, {2021, 6, 15, 13, 45, 30}},
      {{2021, 6, 15, 13, 45, 59}, {2021, 6, 15, 13, 45, 58}},
      {{1975, 3, 1, 10, 0, 0}, {1980, 1, 1, 0, 0, 0}},  // before DOS time began
  };
  write_file("host.bin", "x");
  for (const Case& c : cases) {
    // UTIME_OMIT leaves the access time alone; only the modification time is set.
    struct timespec times[2] = {{0, UTIME_OMIT}, {local_seconds(c.host), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, "host.bin", times, 0), 0);
    int16_t handle = dos::_OPEN("HOST.BIN", dos::kOpenReadOnly);
    ASSERT_GE(handle, 0);
    dos::ftime read{};
    EXPECT_EQ(dos::GETFTIME(handle, &read), 0);
    EXPECT_EQ(text(read), text(packed(c.dos)));
    dos::_CLOSE(handle);
  }
}

}  // namespace
