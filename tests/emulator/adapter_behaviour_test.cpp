// Every behaviour of the adapter, one row of the shared table each: the
// emulated PC holds what the VGA's documentation says it holds after the
// row's accesses. The DOS test runs the same rows on the DOS emulator's VGA.
#include "dos/checks/adapter_rows.hpp"
#include "tests/support/adapter_rows_emulated.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

class AdapterBehaviour : public ::testing::TestWithParam<unsigned>
{
};

TEST_P(AdapterBehaviour, HoldsWhatTheVgaDocuments)
{
    const checks::Row& row = checks::AdapterRows[GetParam()];
    const std::vector<uint8_t> observed = testing_support::EmulatedObservations(row);
    ASSERT_EQ(observed.size(), checks::ObservationCount(row));
    ASSERT_GT(observed.size(), 0u) << "a row observes something";
    for (unsigned n = 0; n < observed.size(); ++n) {
        EXPECT_EQ(int{observed[n]}, int{checks::Documented(row, n)}) << "observation " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, AdapterBehaviour, ::testing::Range(0u, checks::AdapterRowCount),
                         [](const ::testing::TestParamInfo<unsigned>& param) {
                             return std::string(checks::AdapterRows[param.param].name);
                         });

} // namespace
