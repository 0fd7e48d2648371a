// Caixa Econômica Federal, on its collection arrangement SIGCB (the rules in
// nosso_numero_104.h): the title's NossoNumero holds the 15-digit sequence,
// its wallet the registered or unregistered modality, the beneficiary's
// code (CodigoCedente) 6 digits.
#include "banking/slipkit/banks/bank_rules.h"

#include "banking/slipkit/bankfiles/caixa_kit.h"
#include "banking/slipkit/banks/nosso_numero_104.h"

using namespace regras;

class TgbBanco104 : public ArquivosCaixa
{
    static QString nossoNumero(const TgbTitulo &t) { return sigcb::NossoNumeroCaixa(t.Carteira, t.NossoNumero); }

public:
    static QString GetNomeBanco() { return QStringLiteral("Caixa Econ. Federal"); }

    static QString CalcularDigitoNossoNumero(const TgbTitulo &t) { return sigcb::DigitoNossoNumeroCaixa(nossoNumero(t)); }

    static QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
    {
        return sigcb::CampoLivreCaixa(t.Cedente.CodigoCedente, nossoNumero(t));
    }

    // "agency/beneficiary-digit", "modality/sequence-digit"
    static void FormatarBoleto(const TgbTitulo &t, TextosBoleto &x)
    {
        x.AgenciaCodigoCedente = N(conta(t).CodigoAgencia, 4) + QLatin1Char('/') +
                                 sigcb::CodigoBeneficiarioCaixa(t.Cedente.CodigoCedente) + QLatin1Char('-') +
                                 sigcb::DigitoBeneficiarioCaixa(t.Cedente.CodigoCedente);
        const QString n = nossoNumero(t);
        x.NossoNumero = n.left(2) + QLatin1Char('/') + n.mid(2) + QLatin1Char('-') + sigcb::DigitoNossoNumeroCaixa(n);
        x.Carteira = sigcb::CarteiraImpressaCaixa(t.Carteira);
        x.EspecieDocumento = especieDaTabela(t, especiesTabelaA);
    }
};

RegraBanco RegraTgbBanco104() { return RegraDaClasse<TgbBanco104>(); }
