/*
 * Checks the printer name list and the default printer lookup against a fixed list of
 * destinations, so the result doesn't depend on the printers of the machine.
 */
#include "shell/Printers.h"

#include <gtest/gtest.h>

namespace {

struct FakeDestinations : IPrinterDestinations {
    std::vector<PrinterDestination> list;
    std::vector<PrinterDestination> List() override { return list; }
};

struct PrintersTest : ::testing::Test {
    FakeDestinations fake;
};

} // namespace

TEST_F(PrintersTest, LocalPrintersFirstThenConnectionsEachOnceWithoutDoubleBangNames)
{
    // The third member marks a connection and the fourth the default. Laser and the second Office
    // are local and come first, in list order; of the connections only Hall is left, since Office
    // is already listed.
    fake.list = {
        {"Office", "usb://a", true, false},
        {"Laser", "ipp://l", false, true},
        {"a!!b", "", false, false},
        {"Office", "socket://o", false, false}, // also a local printer
        {"Hall", "ipp://h", true, false},
    };
    // The old entry must be gone afterwards: the call replaces the list and doesn't append to it.
    std::vector<std::string> names = {"stale"};
    GetPrinterNames(fake, names);
    EXPECT_EQ(names, (std::vector<std::string>{"Laser", "Office", "Hall"}));

    std::string device = "x", port = "y";
    EXPECT_TRUE(GetDefaultPrinterNames(fake, device, port));
    EXPECT_EQ(device, "Laser");
    EXPECT_EQ(port, "ipp://l");
}

TEST_F(PrintersTest, NoPrintersGiveEmptyListsAndLeaveTheDefaultNamesAlone)
{
    std::vector<std::string> names = {"stale"};
    GetPrinterNames(fake, names);
    EXPECT_TRUE(names.empty());
    // A printer exists but none is marked as default, so both names keep their values.
    fake.list = {{"Laser", "ipp://l", false, false}};
    std::string device = "x", port = "y";
    EXPECT_FALSE(GetDefaultPrinterNames(fake, device, port));
    EXPECT_EQ(device, "x");
    EXPECT_EQ(port, "y");
}
