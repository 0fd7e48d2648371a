// BANESPA
#include "banking/slipkit/banks/bank_banespa_family.h"

#include "banking/slipkit/bankfiles/cnab400_family.h"

using namespace regras;

class TgbBanco033 : public RegraBanespaBcn, public ArquivosFamilia400<33>
{
public:
    static QString GetNomeBanco() { return QStringLiteral("BANESPA"); }
};

RegraBanco RegraTgbBanco033() { return RegraDaClasse<TgbBanco033>(); }
