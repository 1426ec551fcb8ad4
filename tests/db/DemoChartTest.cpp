// The demo chart: codes in the court's numbering with consistent level columns.
#include "DemoChart.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace voxa::demo;

TEST(DemoChart, LevelsAreConsistentForSmallAndLargeCharts)
{
    for (int analytic : {8, 300, 5000}) {
        const auto chart = buildChart(analytic);
        // The pointers refer to elements of chart, which is const and outlives the map. Accounts
        // that share a code would collapse into one entry, so comparing the sizes detects
        // duplicates.
        std::map<QString, const ChartAccount*> byCode;
        for (const auto& a : chart)
            byCode[a.balco] = &a;
        ASSERT_EQ(byCode.size(), chart.size()) << "codes are unique";
        int posting = 0;
        std::set<int> classes;
        for (const auto& a : chart) {
            ASSERT_EQ(a.balco.size(), 9) << qPrintable(a.balco);
            classes.insert(a.balco.at(0).digitValue());
            EXPECT_EQ(a.tipo == QLatin1Char('A'), a.level == 6);
            posting += a.tipo == QLatin1Char('A');
            for (int k = 1; k <= 6; ++k) {
                // Levels count from 1 but the array from 0, so level k is in n[k - 1].
                const QString& n = a.n[static_cast<size_t>(k - 1)];
                if (k > a.level) {
                    EXPECT_TRUE(n.isEmpty()) << qPrintable(a.balco);
                    continue;
                }
                // This must stop the test: on a missing code, operator[] below would insert a null
                // pointer and then dereference it.
                ASSERT_TRUE(byCode.count(n)) << qPrintable(a.balco) << " N" << k;
                EXPECT_EQ(byCode[n]->level, k);
                EXPECT_EQ(n, levelCode(a.balco, k));
            }
            EXPECT_EQ(a.n[static_cast<size_t>(a.level - 1)], a.balco);
        }
        EXPECT_EQ(posting, analytic);
        // Holds even for the chart of 8 posting accounts.
        EXPECT_EQ(classes.size(), 8u);
    }
}

TEST(DemoChart, LevelCodeKeepsTheLevelDigits)
{
    EXPECT_EQ(levelCode(QStringLiteral("123040506"), 1), QStringLiteral("100000000"));
    EXPECT_EQ(levelCode(QStringLiteral("123040506"), 3), QStringLiteral("123000000"));
    // Levels 1 to 3 take one digit each and 4 to 6 two each, so level 4 keeps 12304 and fills the
    // nine digits with zeros.
    EXPECT_EQ(levelCode(QStringLiteral("123040506"), 4), QStringLiteral("123040000"));
    EXPECT_EQ(levelCode(QStringLiteral("123040506"), 6), QStringLiteral("123040506"));
}
