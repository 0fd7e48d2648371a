#include "banking/slipkit/bankfiles/sicoob_return400.h"

using RegistroFixo::Linha;
using RegistroFixo::Registro;
using RegistroFixo::Tipo;

namespace sicoob400 {

const Registro &DetalheRetorno()
{
    constexpr Tipo A = Tipo::Alfa;
    constexpr Tipo N = Tipo::Numerico;
    constexpr Tipo D = Tipo::Data;
    constexpr Tipo V = Tipo::Valor;
    static const Registro r("SICOOB CNAB 400 retorno", 400,
                            {{"tipo", 1, 1, N, 0, "1"},
                             {"tipo de inscrição", 2, 2, A, 0, ""},
                             {"CPF/CNPJ", 4, 14, A, 0, ""},
                             {"prefixo", 18, 4, A, 0, ""},
                             {"dígito do prefixo", 22, 1, A, 0, ""},
                             {"conta", 23, 8, A, 0, ""},
                             {"dígito da conta", 31, 1, A, 0, ""},
                             {"convênio", 32, 6, A, 0, ""},
                             {"controle", 38, 25, A, 0, ""},
                             {"nosso número", 63, 11, A, 0, ""},
                             {"dígito do nosso número", 74, 1, A, 0, ""},
                             {"parcela", 75, 2, A, 0, ""},
                             {"grupo de valor", 77, 4, A, 0, ""},
                             {"código de baixa", 81, 2, A, 0, ""},
                             {"prefixo do título", 83, 3, A, 0, ""},
                             {"variação", 86, 3, A, 0, ""},
                             {"conta caução", 89, 1, A, 0, ""},
                             {"responsabilidade", 90, 5, A, 0, ""},
                             {"dígito da responsabilidade", 95, 1, A, 0, ""},
                             {"taxa de desconto", 96, 5, A, 0, ""},
                             {"taxa de IOF", 101, 5, A, 0, ""},
                             {"reservado 1", 106, 1, A, 0, ""},
                             {"carteira", 107, 2, A, 0, ""},
                             {"movimento", 109, 2, A, 0, ""},
                             {"data do movimento", 111, 6, D, 0, ""},
                             {"número do título", 117, 10, A, 0, ""},
                             {"reservado 2", 127, 20, A, 0, ""},
                             {"vencimento", 147, 6, D, 0, ""},
                             {"valor do título", 153, 13, V, 2, ""},
                             {"banco cobrador", 166, 3, A, 0, ""},
                             {"agência cobradora", 169, 4, A, 0, ""},
                             {"dígito da cobradora", 173, 1, A, 0, ""},
                             {"espécie", 174, 2, A, 0, ""},
                             {"data do crédito", 176, 6, D, 0, ""},
                             {"tarifa", 182, 7, V, 2, ""},
                             {"outras despesas", 189, 13, V, 2, ""},
                             {"juros do desconto", 202, 13, V, 2, ""},
                             {"IOF do desconto", 215, 13, V, 2, ""},
                             {"abatimento", 228, 13, V, 2, ""},
                             {"desconto concedido", 241, 13, V, 2, ""},
                             {"valor recebido", 254, 13, V, 2, ""},
                             {"juros de mora", 267, 13, V, 2, ""},
                             {"outros recebimentos", 280, 13, V, 2, ""},
                             {"descontos", 293, 13, V, 2, ""},
                             {"valor do lançamento", 306, 13, V, 2, ""},
                             {"indicador débito/crédito", 319, 1, A, 0, ""},
                             {"indicador de valor", 320, 1, A, 0, ""},
                             {"valor do ajuste", 321, 12, V, 2, ""},
                             {"reservado 3", 333, 10, A, 0, ""},
                             {"CPF/CNPJ do pagador", 343, 14, A, 0, ""},
                             {"reservado 4", 357, 38, A, 0, ""},
                             {"sequência", 395, 6, N, 0, ""}});
    return r;
}

QString MensagemTamanhoRetorno(int linha, int tamanho, const QString &registro)
{
    return QStringLiteral("Linha %1 do retorno: tem %2 caracteres, mas o registro de %3 do retorno SICOOB CNAB 400 "
                          "tem %4 (o arquivo está cortado ou não é deste layout).")
        .arg(linha)
        .arg(tamanho)
        .arg(registro)
        .arg(DetalheRetorno().comprimento());
}

std::vector<DetalheRetornoSicoob> LerDetalhesRetorno(const QStringList &linhas)
{
    std::vector<DetalheRetornoSicoob> r;
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QString &l = linhas[i];
        if (!l.startsWith(QLatin1Char('1')))
            continue;
        if (l.size() != DetalheRetorno().comprimento())
            throw RegistroFixo::CampoInvalido(MensagemTamanhoRetorno(int(i + 1), int(l.size()), QStringLiteral("detalhe")));
        try {
            const Linha d = DetalheRetorno().ler(l);
            DetalheRetornoSicoob t;
            t.linha = int(i + 1);
            t.tipoInscricao = d.bruto("tipo de inscrição");
            t.inscricao = d.bruto("CPF/CNPJ");
            t.prefixo = d.bruto("prefixo");
            t.digitoPrefixo = d.bruto("dígito do prefixo");
            t.controle = d.bruto("controle");
            t.nossoNumero = d.bruto("nosso número");
            t.codigoBaixa = d.bruto("código de baixa");
            t.carteira = d.bruto("carteira");
            t.movimento = d.bruto("movimento");
            t.numeroTitulo = d.bruto("número do título");
            t.pagador = l.mid(346, 30);
            t.dataMovimento = d.data("data do movimento");
            t.dataCredito = d.data("data do crédito");
            t.valorTitulo = d.valor("valor do título");
            t.tarifa = d.valor("tarifa");
            t.outrasDespesas = d.valor("outras despesas");
            t.iofDesconto = d.valor("IOF do desconto");
            t.abatimento = d.valor("abatimento");
            t.descontoConcedido = d.valor("desconto concedido");
            t.valorRecebido = d.valor("valor recebido");
            t.juros = d.valor("juros de mora");
            t.outrosRecebimentos = d.valor("outros recebimentos");
            t.descontos = d.valor("descontos");
            r.push_back(std::move(t));
        } catch (const RegistroFixo::CampoInvalido &e) {
            throw RegistroFixo::CampoInvalido(QStringLiteral("Linha %1 do retorno: %2").arg(i + 1).arg(e.motivo()));
        }
    }
    return r;
}

} // namespace sicoob400
