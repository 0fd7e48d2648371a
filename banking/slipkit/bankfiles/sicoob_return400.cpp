#include "banking/slipkit/bankfiles/sicoob_return400.h"

#include "banking/layouts/bank_layouts.h"

using RegistroFixo::Linha;
using RegistroFixo::Registro;

namespace sicoob400 {

const Registro &DetalheRetorno()
{
    return LeiauteBancario::Registro(QStringLiteral("sicoob/cnab400_retorno.json"), QStringLiteral("detalhe"));
}

namespace
{
// the payer's name the slip kit reads, over the payer's registration of the detail
const Registro &DetalhePagador()
{
    return LeiauteBancario::Registro(QStringLiteral("sicoob/cnab400_retorno.json"), QStringLiteral("detalhe_pagador"));
}
} // namespace

const Registro &HeaderRetorno()
{
    return LeiauteBancario::Registro(QStringLiteral("sicoob/cnab400_retorno.json"), QStringLiteral("header_arquivo"));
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
        if (LeiauteBancario::Trecho(DetalheRetorno(), "tipo_registro", l) != QLatin1String("1"))
            continue;
        if (l.size() != DetalheRetorno().comprimento())
            throw RegistroFixo::CampoInvalido(MensagemTamanhoRetorno(int(i + 1), int(l.size()), QStringLiteral("detalhe")));
        try {
            const Linha d = DetalheRetorno().ler(l);
            DetalheRetornoSicoob t;
            t.linha = int(i + 1);
            t.tipoInscricao = d.bruto("tipo_inscricao_empresa");
            t.inscricao = d.bruto("inscricao_empresa");
            t.prefixo = d.bruto("prefixo");
            t.digitoPrefixo = d.bruto("digito_prefixo");
            t.conta = d.bruto("conta");
            t.controle = d.bruto("controle_participante");
            t.nossoNumero = d.bruto("nosso_numero");
            t.codigoBaixa = d.bruto("codigo_baixa");
            t.carteira = d.bruto("carteira");
            t.movimento = d.bruto("ocorrencia");
            t.numeroTitulo = d.bruto("numero_documento");
            const RegistroFixo::Registro &p = DetalhePagador();
            t.pagador = RegistroFixo::Ler(l, p.campos()[size_t(p.indice("nome_pagador"))]);
            t.dataMovimento = d.data("data_ocorrencia");
            t.dataCredito = d.data("data_credito");
            t.valorTitulo = d.valor("valor_titulo");
            t.tarifa = d.valor("tarifa");
            t.outrasDespesas = d.valor("outras_despesas");
            t.iofDesconto = d.valor("iof_desconto");
            t.abatimento = d.valor("abatimento");
            t.descontoConcedido = d.valor("desconto");
            t.valorRecebido = d.valor("valor_pago");
            t.juros = d.valor("juros_mora");
            t.outrosRecebimentos = d.valor("outros_creditos");
            t.descontos = d.valor("descontos");
            r.push_back(std::move(t));
        } catch (const RegistroFixo::CampoInvalido &e) {
            throw RegistroFixo::CampoInvalido(QStringLiteral("Linha %1 do retorno: %2").arg(i + 1).arg(e.motivo()));
        }
    }
    return r;
}

} // namespace sicoob400
