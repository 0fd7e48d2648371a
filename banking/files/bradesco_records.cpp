/*
 * Builds the records of Bradesco's CNAB 400 remittance and reads the bank's return file.
 * EscreverRemessa gives the header, two record builders per instalment and the trailer layout to
 * the shared writer. LerRetorno goes through the return in file order, wants the header before any
 * title and a single beneficiary throughout, and yields titles ready for settlement. The two
 * directions meet in the nosso número: the remittance writes the instalment number there and the
 * return takes it as the title's key.
 */
#include "bradesco_records.h"

#include "banking/files/cnab400_return.h"
#include "banking/files/record_base.h"
#include "banking/files/remittance_common.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/utils/text_routines.h"

using RegistroFixo::Linha;

namespace
{
// the customer's CEP as its first five digits and its three-digit suffix
QString cepDigitos(const ParcelaRemessa &p) { return SomenteNumeros(p.clienteCEP.trimmed()); }

// Only a leading capital J makes a company; a blank or any other value is treated as a person and
// identified by CPF.
bool pessoaJuridica(const ParcelaRemessa &p) { return p.clientePessoa.trimmed().startsWith(QLatin1Char('J')); }
} // namespace

namespace TBradesco {

// The check digit over the wallet followed by the nosso número brought to 11 digits. Both detail
// records pass the wallet padded to three digits; they must go on doing the same, or one title
// would carry two different digits.
QString DigitoNossoNumero(const QString &carteira, const QString &nossoNumero)
{
    const QString texto = carteira + TSicoob::FormatarCampo(nossoNumero.trimmed(), 11, true, QLatin1Char('0'));
    // The digit is 11 minus the remainder: 3 gives 8, 10 gives 1. Remainder 1 would give 10, which
    // does not fit one position and becomes P; remainder 0 would give 11 and becomes 0.
    const int r = TSicoob::Modulo11(texto, 7, true).toInt();
    if (r == 1)
        return QStringLiteral("P");
    if (r > 1)
        return QString::number(11 - r);
    return QStringLiteral("0");
}

QString TextoInstrucao(const ParcelaRemessa &p)
{
    // Both rates are percentages of the instalment, rounded to cents: 1500.00 with a fine of 2 and
    // daily interest of 0.04 gives 30.00 and 0.60. Detalhe1 works out its daily interest by the
    // same formula, so the printed text and the charged amount agree.
    const Decimal cem(100);
    const Decimal multa = (p.valor * p.multa).divide(cem, 2);
    const Decimal juros = (p.valor * p.juroMora).divide(cem, 2);
    const QString m = FormatFloat(QStringLiteral("###,##0.00"), multa);
    const QString j = FormatFloat(QStringLiteral("###,##0.00"), juros);
    // The fixed words take 59 characters, leaving 21 of the 80 for the two amounts. The short
    // wording takes 39 and leaves 41.
    const QString texto =
        QStringLiteral("APOS O VENCIMENTO COBRAR MULTA DE R$:") + m + QStringLiteral(" E JUROS DE R$:") + j + QStringLiteral(" AO DIA");
    // the message field holds 80: large amounts take the short wording, never a word cut
    if (texto.size() <= kLarguraInstrucao)
        return texto;
    return QStringLiteral("APOS VENC. MULTA R$ ") + m + QStringLiteral(" E JUROS R$ ") + j + QStringLiteral(" AO DIA");
}

Linha Header(const QString &cedente, const QString &razao, const QDate &data, int sequencia)
{
    // Two different numbers go in here: `sequencia` counts the remittance files, while the
    // sequential number is the line within this file and is 1 because the header comes first.
    Linha l = CNAB400_REMESSA_HEADER().nova();
    l.set("codigo_empresa", cedente.trimmed())
        .set("nome_empresa", TextoDoBanco(razao.trimmed()))
        .set("data_gravacao", data)
        .set("sequencia_remessa", (long long)sequencia)
        .set("sequencial", 1LL);
    return l;
}

Linha Detalhe1(const ParcelaRemessa &p, int sequencia)
{
    const QString carteira = p.carteira.trimmed();
    const QString fatura = QString::number(p.fatura);
    const QString cep = cepDigitos(p);
    // the CEP's first digits, then its suffix, each as wide as its field
    const auto largura = [](const char *campo) {
        // The split follows the widths in the layout description, so a CEP of 01310-100 goes out
        // as 01310 and 100 without fixed positions here.
        return CNAB400_REMESSA_T01().campos()[size_t(CNAB400_REMESSA_T01().indice(campo))].largura;
    };
    const int larguraCep = largura("cep");
    const bool juridica = pessoaJuridica(p);
    // The instalment number fills the control, nosso número and document fields alike. The fine's
    // flag is 2 only with a rate above zero, and a blank account digit goes out as 0. Daily
    // interest is an amount, not a rate: 1000.00 at 0.05 gives 0.50.
    Linha l = CNAB400_REMESSA_T01().nova();
    l.set("carteira_empresa", carteira)
        .set("agencia_empresa", p.agencia.trimmed())
        .set("conta_empresa", p.conta.trimmed())
        .set("digito_conta_empresa", p.contaDigito.trimmed().isEmpty() ? QStringLiteral("0") : p.contaDigito.trimmed())
        .set("controle_participante", fatura)
        .set("campo_multa", p.multa > Decimal() ? QStringLiteral("2") : QStringLiteral("0"))
        .set("percentual_multa", p.multa)
        .set("nosso_numero", fatura)
        .set("digito_nosso_numero",
             DigitoNossoNumero(PadL(carteira, 3, QLatin1Char('0'), PadEsquerda), fatura).left(1))
        .set("numero_documento", fatura)
        .set("vencimento", p.vencimento)
        .set("valor", p.valor)
        .set("emissao", p.emissao)
        .set("juros_dia", (p.valor * p.juroMora).divide(Decimal(100), 2))
        .set("tipo_inscricao_pagador", juridica ? 2LL : 1LL)
        .set("nome_pagador", TextoDoBanco(p.clienteNome))
        .set("endereco_pagador", EnderecoComNumero(p.clienteEndereco, p.clienteNumero, 40))
        .set("cep", cep.left(larguraCep))
        .set("sufixo_cep", cep.mid(larguraCep, largura("sufixo_cep")))
        .set("sequencial", (long long)sequencia);
    // Chosen by the same flag as the payer's registration type above, so that type and number
    // cannot disagree.
    DefinirInscricao(l, "inscricao_pagador", juridica ? p.clienteCNPJ : p.clienteCPF, juridica);
    // The discount holds until the due date. Without one, both fields keep what a new record
    // starts with, so no date goes out without an amount.
    if (p.descontoVencimento > Decimal())
        l.set("data_desconto", p.vencimento).set("valor_desconto", ArredondarDinheiro(p.descontoVencimento));
    return l;
}

Linha Detalhe2(const ParcelaRemessa &p, int sequencia)
{
    const QString carteira = PadL(p.carteira.trimmed(), 3, QLatin1Char('0'), PadEsquerda);
    const QString fatura = QString::number(p.fatura);
    // Repeats wallet, account, nosso número and digit so that this record names the same title as
    // the Detalhe1 record before it; a change to one of these values belongs in both. With fewer
    // than three messages, value() gives an empty text for the rest.
    Linha l = CNAB400_REMESSA_T02().nova();
    l.set("instrucao", TextoInstrucao(p))
        .set("mensagem1", TextoDoBanco(p.mensagens.value(0)))
        .set("mensagem2", TextoDoBanco(p.mensagens.value(1)))
        .set("mensagem3", TextoDoBanco(p.mensagens.value(2)))
        .set("carteira", carteira)
        .set("agencia", p.agencia.trimmed())
        .set("conta", p.conta.trimmed())
        .set("digito_conta", p.contaDigito.trimmed().isEmpty() ? QStringLiteral("0") : p.contaDigito.trimmed())
        .set("nosso_numero", fatura)
        .set("digito_nosso_numero", DigitoNossoNumero(carteira, fatura).left(1))
        .set("sequencial", (long long)sequencia);
    return l;
}

Linha Trailer(int sequencia) { return remessa400::Trailer(CNAB400_REMESSA_TRAILER(), sequencia); }

void EscreverRemessa(RegistroFixo::ArquivoSaida &arquivo, const BoletoArquivo &boleto, const QString &razao,
                     const QDate &data, int sequencia, const std::vector<ParcelaRemessa> &parcelas)
{
    // Each layout travels with the function that fills it. Two records per instalment make 8 lines
    // for three instalments: header, six details and trailer.
    remessa400::EscreverDuasPorParcela(arquivo, CNAB400_REMESSA_HEADER(), Header(boleto.cedente, razao, data, sequencia),
                                       parcelas, {CNAB400_REMESSA_T01(), Detalhe1}, {CNAB400_REMESSA_T02(), Detalhe2},
                                       CNAB400_REMESSA_TRAILER());
}

namespace
{
// These are only the texts shown for a code. Whether a code settles a title is decided by
// retorno400::Pagamento, so a line added here does not make its code a payment. Codes are compared
// as text, with their leading zero.
constexpr retorno400::Ocorrencia kOcorrencias[] = {
    {"02", "Entrada Confirmada"},
    {"03", "Entrada Rejeitada"},
    {"06", "Liquidação normal"},
    {"09", "Baixado Automaticamente via Arquivo"},
    {"10", "Baixado conforme instruções da Agência"},
    {"11", "Em Ser - Arquivo de Títulos pendentes"},
    {"12", "Abatimento Concedido"},
    {"13", "Abatimento Cancelado"},
    {"14", "Vencimento Alterado"},
    {"15", "Liquidação em Cartório"},
    {"17", "Liquidação após baixa ou Título não registrado"},
    {"18", "Acerto de Depositária"},
    {"19", "Confirmação Recebimento Instrução de Protesto"},
    {"20", "Confirmação Recebimento Instrução Sustação de Protesto"},
    {"21", "Acerto do Controle do Participante"},
    {"23", "Entrada do Título em Cartório"},
    {"24", "Entrada rejeitada por CEP Irregular"},
    {"27", "Baixa Rejeitada"},
    {"28", "Débito de tarifas/custas"},
    {"30", "Alteração de Outros Dados Rejeitados"},
    {"32", "Instrução Rejeitada"},
    {"33", "Confirmação Pedido Alteração Outros Dados"},
    {"34", "Retirado de Cartório e Manutenção Carteira"},
    {"35", "Desagendamento do débito automático"},
    {"68", "Acerto dos dados do rateio de Crédito"},
    {"69", "Cancelamento dos dados do rateio"},
};
} // namespace

bool OcorrenciaPagamento(const QString &codigo) { return retorno400::Pagamento(codigo); }

QString DescricaoOcorrencia(const QString &codigo) { return retorno400::Descricao(kOcorrencias, codigo); }

// The result is complete or there is none: a refusal on any line throws and drops the titles
// already read, so a caller never settles part of a file.
Retorno LerRetorno(const QStringList &linhas)
{
    Retorno r;
    bool cabecalho = false;
    for (int i = 0; i < linhas.size(); ++i) {
        const QString &texto = linhas[i];
        const int numero = i + 1;
        // An empty line gets a null character, which matches neither type and is skipped; texto[0]
        // may not be read on it.
        const QChar tipo = texto.isEmpty() ? QChar() : texto[0];
        if (tipo != QLatin1Char('0') && tipo != QLatin1Char('1'))
            continue; // trailer and records of other types
        // A field error knows its reason but not its line. It is caught per line so that the
        // number can be added and callers meet one kind of refusal.
        try {
            if (tipo == QLatin1Char('0')) {
                const Linha h = CNAB400_RETORNO_HEADER().ler(texto);
                // In CNAB 400 operation 2 is a return and 1 a remittance, so our own remittance
                // file picked by mistake is refused here, as is the return of another service.
                if (h.texto("operacao") != QLatin1String("2") || h.texto("literal_retorno") != QLatin1String("RETORNO") ||
                    h.texto("servico") != QLatin1String("01"))
                    throw ArquivoBancoRecusado(retorno400::LinhaInvalida(numero, QStringLiteral("não é o header de um retorno de cobrança")));
                r.identificacao.banco = h.texto("banco").toInt();
                r.identificacao.cedente = h.texto("codigo_empresa");
                cabecalho = true;
                continue;
            }
            // Titles are accepted only once the bank and the company code are known from a valid
            // header.
            if (!cabecalho)
                throw ArquivoBancoRecusado(retorno400::LinhaInvalida(numero, QStringLiteral("detalhe antes do header do arquivo")));
            const Linha d = CNAB400_RETORNO_T01().ler(texto);
            if (d.texto("nosso_numero").isEmpty())
                continue; // a record without a title of the company
            TituloRetorno t;
            t.linha = numero;
            t.chave = d.texto("nosso_numero");
            t.ocorrencia = d.texto("ocorrencia");
            t.descricaoOcorrencia = DescricaoOcorrencia(t.ocorrencia);
            t.pagamento = OcorrenciaPagamento(t.ocorrencia);
            // the amount paid holds the interest and lacks the discount and the
            // rebate: the instalment is settled by what it leaves, its principal
            t.juros = d.valor("juros_mora");
            // Discount and rebate share one figure, as a title has a single field for both.
            t.descontos = d.valor("desconto") + d.valor("abatimento");
            // With 97.00 paid, 2.00 interest and 5.00 discount this gives 97.00 - 2.00 + 5.00 =
            // 100.00, the principal.
            t.valorPago = d.valor("valor_pago") - t.juros + t.descontos;
            t.tarifa = d.valor("despesas_cobranca");
            t.valorTitulo = d.valor("valor_titulo");
            t.dataCredito = d.data("data_credito");
            // the company's identification at the bank: wallet, agency, account and digit
            const QString empresa = (d.bruto("zero_empresa") + d.bruto("carteira_empresa") +
                                     d.bruto("agencia_empresa") + d.bruto("conta_empresa") +
                                     d.bruto("digito_conta_empresa"))
                                        .trimmed();
            // The first title with a filled identification sets the beneficiary for the whole
            // file, and each later one must match it exactly. The raw fields are joined, so
            // leading zeros count in the comparison.
            if (r.agenciaConta.isEmpty()) {
                r.agenciaConta = empresa;
                if (!empresa.isEmpty()) {
                    r.identificacao.agencia = d.bruto("agencia_empresa");
                    r.identificacao.conta = d.bruto("conta_empresa");
                }
            } else if (r.agenciaConta != empresa) {
                throw ArquivoBancoRecusado(
                    retorno400::LinhaInvalida(numero, QStringLiteral("título de outro beneficiário (%1)").arg(empresa)));
            }
            // Titles and their identifications grow together, one entry each, because the form
            // pairs them by position. A new reason to skip a record has to come before both lines.
            r.titulos.push_back(t);
            r.identificacoes << d.texto("identificacao_titulo");
        } catch (const RegistroFixo::CampoInvalido &e) {
            throw ArquivoBancoRecusado(retorno400::LinhaInvalida(numero, e.motivo()));
        }
    }
    // Reached by an empty file or one with neither header nor details, since a detail without a
    // header was refused in the loop. A header without titles is accepted and gives an empty list.
    if (!cabecalho)
        throw ArquivoBancoRecusado(retorno400::LinhaInvalida(1, QStringLiteral("o arquivo não tem o header do retorno")));
    return r;
}

} // namespace TBradesco
