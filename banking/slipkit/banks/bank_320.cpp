// BICBANCO
#include "banking/slipkit/banks/bank_code5_family.h"

using namespace regras;

class TgbBanco320 : public RegraCodigo5Nosso15
{
public:
    static QString GetNomeBanco() { return QStringLiteral("BICBANCO"); }
};

RegraBanco RegraTgbBanco320() { return RegraDaClasse<TgbBanco320>(); }
