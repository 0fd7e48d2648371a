// Banco do Brasil
#include "banking/slipkit/banks/bank_rules.h"
#include "banking/slipkit/slip_error.h"

using namespace regras;

namespace {

bool convenio7(const TgbTitulo &t) { return t.Convenio.size() == 7; }

// with a 7-digit agreement the nosso número carries it in its first 7 of 17
// digits; with 4 or 6 digits it is 11 digits long
QString nossoNumero(const TgbTitulo &t) { return N(t.NossoNumero, convenio7(t) ? 17 : 11); }

} // namespace

class TgbBanco001
{
public:
    static QString GetNomeBanco() { return QStringLiteral("BANCO DO BRASIL"); }

    // The bank's modulus 11: weights 9, 8, ..., 2 from the last digit, the
    // remainder is the digit and 10 is "X".
    static QString CalcularDigitoNossoNumero(const TgbTitulo &t)
    {
        const QString n = nossoNumero(t);
        int soma = 0;
        int peso = 9;
        for (qsizetype i = n.size() - 1; i >= 0; --i) {
            if (n[i] < QLatin1Char('0') || n[i] > QLatin1Char('9'))
                FalhaNaoInteiro(QString(n[i]));
            soma += (n[i].unicode() - '0') * peso;
            peso = peso > 2 ? peso - 1 : 9;
        }
        const int r = soma % 11;
        return r == 10 ? QStringLiteral("X") : QString::number(r);
    }

    static QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
    {
        const qsizetype tamanho = t.Convenio.size();
        if (tamanho == 7)
            return QStringLiteral("000000") + nossoNumero(t) + L(t.Carteira, 2);
        if (tamanho == 6 || tamanho == 4)
            return nossoNumero(t) + N(conta(t).CodigoAgencia, 4) + N(t.Cedente.CodigoCedente, 8) +
                   L(t.Carteira, 2);
        throw ErroBoleto(QStringLiteral("O convênio do Banco do Brasil deve ter 4, 6 ou 7 dígitos "
                                        "(informado: \"%1\")")
                             .arg(t.Convenio));
    }

    static void FormatarBoleto(const TgbTitulo &t, TextosBoleto &x)
    {
        x.AgenciaCodigoCedente = N(conta(t).CodigoAgencia, 4) + QLatin1Char('-') + conta(t).DigitoAgencia +
                                 QLatin1Char('/') + NB(t.Cedente.CodigoCedente, 11) + QLatin1Char('-') +
                                 t.Cedente.DigitoCodigoCedente;
        x.NossoNumero = convenio7(t) ? N(t.NossoNumero, 17)
                                     : NB(t.NossoNumero, 11) + QLatin1Char('-') + CalcularDigitoNossoNumero(t);
        x.Carteira = L(t.Carteira, 8);
        x.EspecieDocumento = QStringLiteral("DM");
    }
};

RegraBanco RegraTgbBanco001() { return RegraDaClasse<TgbBanco001>(); }
