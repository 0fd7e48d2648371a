// BICBANCO
#include "banking/slipkit/banks/bank_code5_family.h"

#include "banking/slipkit/bankfiles/cnab400_family.h"

using namespace regras;

class TgbBanco320 : public RegraCodigo5Nosso15, public ArquivosFamilia400<320>
{
public:
    static QString VeriOcorrencia(const QString &c) { return familia400::TextoOcorrencia(320, c); }
    static QString VeriRejeicao(const QString &c) { return familia400::TextoRejeicao(320, c); }
    static QString GetNomeBanco() { return QStringLiteral("BICBANCO"); }
};

RegraBanco RegraTgbBanco320() { return RegraDaClasse<TgbBanco320>(); }
