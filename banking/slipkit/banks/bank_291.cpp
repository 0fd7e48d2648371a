// BCN
#include "banking/slipkit/banks/bank_banespa_family.h"

#include "banking/slipkit/bankfiles/cnab400_family.h"

using namespace regras;

class TgbBanco291 : public RegraBanespaBcn, public ArquivosFamilia400<291>, public OcorrenciasFamilia400<291>, public RejeicoesFamilia400<291>
{
public:
    static QString GetNomeBanco() { return QStringLiteral("BCN"); }
};

RegraBanco RegraTgbBanco291() { return RegraDaClasse<TgbBanco291>(); }
