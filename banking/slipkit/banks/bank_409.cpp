// UNIBANCO
#include "banking/slipkit/banks/bank_code5_family.h"

#include "banking/slipkit/bankfiles/cnab400_family.h"

using namespace regras;

class TgbBanco409 : public RegraCodigo5Nosso15, public ArquivosFamilia400<409>, public OcorrenciasFamilia400<409>, public RejeicoesFamilia400<409>
{
public:
    static QString GetNomeBanco() { return QStringLiteral("UNIBANCO"); }
};

RegraBanco RegraTgbBanco409() { return RegraDaClasse<TgbBanco409>(); }
