// BANESPA
#include "banking/slipkit/banks/bank_banespa_family.h"

using namespace regras;

class TgbBanco033 : public RegraBanespaBcn
{
public:
    static QString GetNomeBanco() { return QStringLiteral("BANESPA"); }
};

RegraBanco RegraTgbBanco033() { return RegraDaClasse<TgbBanco033>(); }
