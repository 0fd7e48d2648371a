// BCN
#include "banking/slipkit/banks/bank_banespa_family.h"

using namespace regras;

class TgbBanco291 : public RegraBanespaBcn
{
public:
    static QString GetNomeBanco() { return QStringLiteral("BCN"); }
};

RegraBanco RegraTgbBanco291() { return RegraDaClasse<TgbBanco291>(); }
