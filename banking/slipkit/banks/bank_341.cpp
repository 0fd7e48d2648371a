// Itaú
#include "banking/slipkit/banks/bank_rules.h"

using namespace regras;

namespace {

QString agenciaContaCarteiraNossoNumero(const TgbTitulo &t)
{
    return N(conta(t).CodigoAgencia, 4) + N(conta(t).NumeroConta, 5) + N(t.Carteira, 3) + N(t.NossoNumero, 8);
}

// wallets whose bar code carries the beneficiary's own number and client
// code in place of agency and account
bool carteiraComSeuNumero(const QString &carteira)
{
    static const QStringList carteiras = {QStringLiteral("106"), QStringLiteral("107"), QStringLiteral("122"),
                                          QStringLiteral("142"), QStringLiteral("143"), QStringLiteral("195"),
                                          QStringLiteral("196"), QStringLiteral("198")};
    return carteiras.contains(carteira);
}

} // namespace

class TgbBanco341
{
public:
    static QString GetNomeBanco() { return QStringLiteral("Banco Itaú S.A."); }
    // the bank files of this bank are offered and write or read nothing
    static bool GerarRemessa(TgbCobranca &, QStringList &) { return false; }
    static bool LerRetorno(TgbCobranca &, const QStringList &) { return false; }
    static QString VerificaOcorrenciaOriginal(const QString &) { return QString(); }
    static QString VerificaMotivoRejeicaoComando(const QString &) { return QString(); }

    static QString CalcularDigitoNossoNumero(const TgbTitulo &t) { return Modulo10(agenciaContaCarteiraNossoNumero(t)); }

    static QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
    {
        const QString carteira = N(t.Carteira, 3);
        if (carteiraComSeuNumero(carteira)) {
            // wallet, nosso número, the beneficiary's own number (7), the
            // client code (5, the agreement), their modulus 10 and "0"
            const QString x = carteira + N(t.NossoNumero, 8) + N(t.SeuNumero, 7) + N(t.Convenio, 5);
            return x + Modulo10(x) + QLatin1Char('0');
        }
        const QString agenciaConta = N(conta(t).CodigoAgencia, 4) + N(conta(t).NumeroConta, 5);
        return carteira + N(t.NossoNumero, 8) + Modulo10(agenciaContaCarteiraNossoNumero(t)) + agenciaConta +
               Modulo10(agenciaConta) + QStringLiteral("000");
    }

    static void FormatarBoleto(const TgbTitulo &t, TextosBoleto &x)
    {
        x.AgenciaCodigoCedente = NB(conta(t).CodigoAgencia, 4) + QLatin1Char('-') + conta(t).DigitoAgencia +
                                 QLatin1Char('/') + NB(t.Cedente.CodigoCedente, 5) + QLatin1Char('-') +
                                 t.Cedente.DigitoCodigoCedente;
        x.NossoNumero = N(t.Carteira, 3) + QLatin1Char('/') + N(t.NossoNumero, 8) + QLatin1Char('-') +
                        CalcularDigitoNossoNumero(t);
        x.Carteira = N(t.Carteira, 3);
        x.EspecieDocumento = QStringLiteral("DM");
    }
};

RegraBanco RegraTgbBanco341() { return RegraDaClasse<TgbBanco341>(); }
