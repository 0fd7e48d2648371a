// Banco da Amazônia
#include "banking/slipkit/banks/bank_rules.h"

using namespace regras;

class TgbBanco003
{
public:
    static QString GetNomeBanco() { return QStringLiteral("BANCO DA AMAZONIA"); }

    static QString CalcularDigitoNossoNumero(const TgbTitulo &t)
    {
        return restoOuX(Modulo11(L0(t.NossoNumero, 16), 9, true));
    }

    // the installation's agency at the bank, the agreement, the nosso número
    // (4-digit agreement and 12-digit sequence) and the product "8"
    static QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
    {
        QString agencia = AgenciaBancoAmazonia();
        if (agencia.isEmpty())
            agencia = conta(t).CodigoAgencia;
        return N(agencia, 4) + t.Convenio + L0(t.NossoNumero, 16) + QLatin1Char('8');
    }

    static void FormatarBoleto(const TgbTitulo &t, TextosBoleto &x)
    {
        x.AgenciaCodigoCedente = conta(t).CodigoAgencia + QLatin1Char('-') + conta(t).DigitoAgencia +
                                 QLatin1Char('/') + t.Cedente.CodigoCedente + QLatin1Char('-') +
                                 t.Cedente.DigitoCodigoCedente;
        x.NossoNumero = L0(t.NossoNumero, 16);
        x.Carteira = t.Carteira;
        x.EspecieDocumento = QString();
    }
};

RegraBanco RegraTgbBanco003() { return RegraDaClasse<TgbBanco003>(); }
