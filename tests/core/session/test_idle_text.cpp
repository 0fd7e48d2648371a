// The idle-time text at and beyond a day, and where the lock window may
// jump to.
#include "core/session/idle_time_text.h"
#include "core/session/lock_position.h"

#include <limits>
#include <set>

#include <gtest/gtest.h>

namespace {

TEST(IdleTimeText, UnderADayAsClockTimeThenDaysFirstAndNeverThrows)
{
    const struct {
        int segundos;
        const char *texto;
    } casos[] = {
        {0, "Tempo ocioso :00:00:00"},
        {3725, "Tempo ocioso :01:02:05"},
        {86399, "Tempo ocioso :23:59:59"},
        {86400, "Tempo ocioso :1d 00:00:00"},
        {2 * 86400 + 3 * 3600 + 4 * 60 + 5, "Tempo ocioso :2d 03:04:05"},
        {std::numeric_limits<int>::max(), "Tempo ocioso :24855d 03:14:07"},
        {-5, "Tempo ocioso :00:00:00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.segundos);
        QString texto;
        EXPECT_NO_THROW(texto = TextoTempoOcioso(c.segundos));
        EXPECT_EQ(texto, QString::fromLatin1(c.texto));
    }
}

TEST(LockPosition, EveryPlaceWithinTheAreaAndTheWholeAreaReachable)
{
    int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
    std::set<std::pair<int, int>> lugares;
    for (quint32 semente = 0; semente < 20000; ++semente) {
        const QPoint p = SortearPosicaoProtecao(semente);
        ASSERT_GE(p.x(), 0);
        ASSERT_LE(p.x(), 639);
        ASSERT_GE(p.y(), 0);
        ASSERT_LE(p.y(), 579);
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
        lugares.insert({p.x(), p.y()});
    }
    EXPECT_EQ(minX, 0);
    EXPECT_EQ(maxX, 639);
    EXPECT_EQ(minY, 0);
    EXPECT_EQ(maxY, 579);
    EXPECT_GT(lugares.size(), 10000u); // not stuck on a few places
    EXPECT_EQ(SortearPosicaoProtecao(42u), SortearPosicaoProtecao(42u));
}

} // namespace
