// BMC
#include "banking/slipkit/banks/bank_code5_family.h"

#include "banking/slipkit/bankfiles/cnab400_family.h"

using namespace regras;

class TgbBanco394 : public RegraCodigo5Nosso15, public ArquivosFamilia400<394>, public OcorrenciasFamilia400<394>
{
public:
    static QString GetNomeBanco() { return QStringLiteral("BMC"); }
};

RegraBanco RegraTgbBanco394() { return RegraDaClasse<TgbBanco394>(); }
