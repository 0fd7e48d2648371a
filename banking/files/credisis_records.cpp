/*
 * Fills and reads the fixed-width records of the remittance, its return and the movement file.
 * Each record is built from a layout looked up in a JSON description, and its values are set or
 * read by field name, so the positions live in those descriptions and not here. EscreverRemessa
 * passes Detalhe and DetalheOpcional as callbacks to the shared remessa400 writer, while
 * EscreverMovimento writes and numbers its records itself. LerRetorno checks the header first,
 * then takes the type 1 lines one by one. The first line it refuses ends the reading with an
 * exception, so a caller gets the whole file or nothing.
 */
#include "credisis_records.h"

#include "banking/files/cnab400_return.h"
#include "banking/files/record_base.h"
#include "banking/files/remittance_common.h"
#include "banking/layouts/bank_layouts.h"
#include "banking/slipkit/banks/nosso_numero_097.h"
#include "core/config/deployment.h"
#include "core/report/format_float.h"
#include "core/utils/identifiers.h"
#include "core/utils/text_routines.h"

using RegistroFixo::Linha;
using RegistroFixo::Registro;

namespace
{
QString digitos(const QString &s) { return SomenteNumeros(s.trimmed()); }

// the records of the descriptions credisis/<arquivo>.json
const Registro &leiaute(const char *arquivo, const char *registro)
{
    // arquivo is the bare name and registro the record inside it: "movimento" and "detalhe" look
    // up the record detalhe of credisis/movimento.json. The field names used with set, texto and
    // valor below must match those descriptions.
    return LeiauteBancario::Registro(QStringLiteral("credisis/") + QLatin1String(arquivo) + QStringLiteral(".json"),
                                     QLatin1String(registro));
}
// A text of spaces counts as empty and gives vazio; anything else comes back trimmed.
QString ou(const QString &s, const char *vazio) { return s.trimmed().isEmpty() ? QString::fromLatin1(vazio) : s.trimmed(); }
} // namespace

namespace TCrediSIS {

const Registro &REMESSA_HEADER() { return leiaute("cnab400_remessa", "header_arquivo"); }

const Registro &REMESSA_DETALHE() { return leiaute("cnab400_remessa", "detalhe"); }

const Registro &REMESSA_DETALHE_OPCIONAL() { return leiaute("cnab400_remessa", "detalhe_opcional"); }

const Registro &REMESSA_TRAILER() { return leiaute("cnab400_remessa", "trailer_arquivo"); }

const Registro &RETORNO_HEADER() { return leiaute("cnab400_retorno", "header_arquivo"); }

const Registro &RETORNO_DETALHE() { return leiaute("cnab400_retorno", "detalhe"); }

QString TipoPagador(const ParcelaRemessa &p)
{
    // The test is case-sensitive and falls back to a person: a blank clientePessoa gives "01", and
    // Detalhe then takes the payer's document from clienteCPF.
    return p.clientePessoa.trimmed().startsWith(QLatin1Char('J')) ? QStringLiteral("02") : QStringLiteral("01");
}

// The account comes from the slip setup, and the header is record 1, so the first detail is record
// 2.
Linha Header(const BoletoArquivo &boleto, const Empresa &empresa, const QDate &data, int remessa)
{
    Linha l = REMESSA_HEADER().nova();
    l.set("agencia", boleto.agencia.trimmed())
        .set("conta", boleto.conta.trimmed())
        .set("digito_conta", boleto.contaDigito.trimmed())
        .set("nome_empresa", empresa.razao.trimmed())
        .set("data_gravacao", data)
        .set("numero_remessa", (long long)remessa)
        .set("sequencial", 1LL);
    return l;
}

Linha Detalhe(const ParcelaRemessa &p, const Empresa &empresa, const QDate &data, int sequencia)
{
    // The company's CNPJ goes into the nosso número, so an invalid one is refused here, before any
    // number is formed from it.
    if (DigitoCNPJ(empresa.cnpj).isEmpty())
        throw ArquivoBancoRecusado(
            QStringLiteral("Atenção: o CNPJ da empresa (%1) não é válido; o nosso número dos títulos não pode ser formado !")
                .arg(empresa.cnpj));
    // The same tipo fills tipo_pagador and chooses between CNPJ and CPF below, so the type and the
    // document of a record cannot disagree.
    const QString tipo = TipoPagador(p);
    QString celular = digitos(p.clienteCelular);
    // Cutting from the left keeps the subscriber's part: a 13-digit number that begins with the
    // country code loses those two digits and keeps 11.
    if (celular.size() > 11)
        celular = celular.right(11); // the area code and the number
    const QString nossoNumero = NossoNumeroCrediSIS(empresa.cnpj, p.agencia, p.cedente, p.fatura);
    // The 20 characters are "097" (3), the CNPJ digit (1), agency (4), agreement (6) and invoice
    // (6). A part that outgrows its width would shift the ones after it, and LerRetorno finds the
    // agreement by position, so another length is refused.
    if (nossoNumero.size() != 20)
        throw ArquivoBancoRecusado(QStringLiteral("A fatura %1 não cabe no nosso número da CrediSIS (agência de 4, "
                                                  "convênio de 6 e fatura de 6 dígitos): nada foi gravado.")
                                       .arg(p.fatura));
    Linha l = REMESSA_DETALHE().nova();
    DefinirInscricao(l, "cnpj_empresa", empresa.cnpj, true);
    DefinirInscricao(l, "inscricao_pagador", tipo == QLatin1String("02") ? p.clienteCNPJ : p.clienteCPF,
                     tipo == QLatin1String("02"));
    // Here agency and account are the instalment's own, not those of the setup used in the header.
    // The limit date repeats the due date, and a negative house number is sent as 0.
    l.set("agencia", p.agencia.trimmed())
        .set("conta", p.conta.trimmed())
        .set("digito_conta", p.contaDigito.trimmed())
        .set("nosso_numero", nossoNumero)
        .set("data_ocorrencia", data)
        .set("parcela", (long long)p.parcela)
        .set("numero_documento", (long long)p.fatura)
        .set("vencimento", p.vencimento)
        .set("valor", p.valor)
        .set("data_limite", p.vencimento)
        .set("emissao", p.emissao)
        .set("tipo_pagador", tipo)
        .set("nome_pagador", TextoDoBanco(p.clienteNome))
        .set("nome_pagador_curto", TextoDoBanco(p.clienteNome))
        .set("endereco", TextoDoBanco(p.clienteEndereco))
        .set("numero", (long long)std::max(p.clienteNumero, 0))
        .set("bairro", TextoDoBanco(p.clienteBairro))
        .set("cidade", TextoDoBanco(p.clienteCidade))
        .set("uf", p.clienteUF)
        .set("cep", digitos(p.clienteCEP))
        .set("celular", celular)
        .set("email", p.clienteEmail)
        .set("sequencial", (long long)sequencia);
    return l;
}

Linha DetalheOpcional(const ParcelaRemessa &p, const QDate &data, int sequencia)
{
    Linha l = REMESSA_DETALHE_OPCIONAL().nova();
    // The payer type is filled only for companies and left blank for persons, unlike in Detalhe.
    // Interest is juroMora times 30, so 0.50 is sent as 15.00; the movement file sends juroMora
    // unchanged.
    l.set("tipo_pagador", TipoPagador(p) == QLatin1String("02") ? QStringLiteral("02") : QString())
        .set("juros", p.juroMora * Decimal(30))
        .set("multa", p.multa)
        .set("data_desconto1", data)
        .set("data_desconto2", data)
        .set("data_desconto3", data)
        .set("sequencial", (long long)sequencia);
    return l;
}

Linha Trailer(int sequencia) { return remessa400::Trailer(REMESSA_TRAILER(), sequencia); }

// Each instalment takes two consecutive numbers, which the writer passes to the callbacks as n.
// With two instalments the header is 1, the details 2 and 4, the optional records 3 and 5, and the
// trailer 6. The callbacks capture by reference and are meant only for the duration of this call.
void EscreverRemessa(RegistroFixo::ArquivoSaida &arquivo, const BoletoArquivo &boleto, const Empresa &empresa,
                     const QDate &data, int remessa, const std::vector<ParcelaRemessa> &parcelas)
{
    remessa400::EscreverDuasPorParcela(
        arquivo, REMESSA_HEADER(), Header(boleto, empresa, data, remessa), parcelas,
        {REMESSA_DETALHE(), [&](const ParcelaRemessa &p, int n) { return Detalhe(p, empresa, data, n); }},
        {REMESSA_DETALHE_OPCIONAL(), [&](const ParcelaRemessa &p, int n) { return DetalheOpcional(p, data, n); }},
        REMESSA_TRAILER());
}

namespace
{
// This table only supplies the texts shown for a code. Whether a code counts as a payment is
// decided by retorno400::Pagamento, so adding a line here does not make its occurrence settle a
// title.
constexpr retorno400::Ocorrencia kOcorrencias[] = {
    {"02", "Entrada confirmada"},
    {"03", "Entrada rejeitada"},
    {"06", "Liquidação"},
    {"09", "Baixa"},
    {"10", "Baixa por instrução"},
    {"12", "Abatimento concedido"},
    {"13", "Abatimento cancelado"},
    {"14", "Vencimento alterado"},
    {"15", "Liquidação em cartório"},
    {"17", "Liquidação após baixa"},
    {"23", "Encaminhado a protesto"},
    {"28", "Débito de tarifas"},
};
} // namespace

bool OcorrenciaPagamento(const QString &codigo) { return retorno400::Pagamento(codigo); }

QString DescricaoOcorrencia(const QString &codigo) { return retorno400::Descricao(kOcorrencias, codigo); }

QString DiferencaDoValorPago(const Decimal &pago, const Decimal &valorTitulo, const Decimal &juros,
                             const Decimal &descontos)
{
    // The comparison is exact, with no tolerance. For a title of 100.00 with interest 2.00 and
    // discounts 5.00 only 97.00 passes; 60.00 or 97.01 returns the message. A zero amount paid or
    // a zero title value skips the check.
    if (!pago.sign() || !valorTitulo.sign() || pago == valorTitulo + juros - descontos)
        return {};
    const auto v = [](const Decimal &d) { return FormatFloat(QStringLiteral("###,##0.00"), d); };
    return QStringLiteral("campo valor pago: %1 não é o valor do título %2 mais juros de %3 menos desconto e "
                          "abatimento de %4")
        .arg(v(pago), v(valorTitulo), v(juros), v(descontos));
}

// titulos and nossosNumeros are filled together, one entry per type 1 record, so the same index
// means the same title in both. Field errors of the record layer are caught and rethrown as
// ArquivoBancoRecusado with the line number, so the user can find the line.
Retorno LerRetorno(const QStringList &linhas)
{
    Retorno r;
    // Must come before the header is read, which takes linhas[0] without a further check.
    if (linhas.isEmpty())
        throw ArquivoBancoRecusado(retorno400::LinhaInvalida(1, QStringLiteral("o arquivo está vazio")));
    QString convenio; // "097", CNPJ digit, agency, agreement: the first 14 characters of every nosso número
    try {
        const Linha h = RETORNO_HEADER().ler(linhas[0]);
        if (h.texto("tipo_registro") != QLatin1String("0") || h.texto("literal_retorno") != QLatin1String("RETORNO"))
            throw ArquivoBancoRecusado(retorno400::LinhaInvalida(1, QStringLiteral("não é o header de um retorno de cobrança")));
        r.identificacao.banco = h.texto("banco").toInt();
        r.identificacao.agencia = h.texto("agencia");
        r.identificacao.conta = h.texto("conta");
    } catch (const RegistroFixo::CampoInvalido &e) {
        throw ArquivoBancoRecusado(retorno400::LinhaInvalida(1, e.motivo()));
    }
    for (int i = 1; i < linhas.size(); ++i) {
        const QString &texto = linhas[i];
        const int numero = i + 1;
        // The type is cut from the raw text before the line is parsed, because a trailer read with
        // the detail layout could fail on fields it does not have.
        if (LeiauteBancario::Trecho(RETORNO_DETALHE(), "tipo_registro", texto) != QLatin1String("1"))
            continue; // the trailer and records of other types
        try {
            const Linha d = RETORNO_DETALHE().ler(texto);
            TituloRetorno t;
            t.linha = numero;
            t.chave = d.texto("fatura");
            t.ocorrencia = d.texto("ocorrencia");
            t.descricaoOcorrencia = DescricaoOcorrencia(t.ocorrencia);
            t.pagamento = OcorrenciaPagamento(t.ocorrencia);
            // what the payer paid: the title's value with interest, less discount and rebate
            const Decimal pago = d.valor("valor_pago");
            // Discount and rebate are passed as one sum. This call has to precede the check below,
            // which reads t.juros and t.descontos; nothing else in this loop sets them.
            DefinirPagamento(t, pago, d.valor("juros"), d.valor("desconto") + d.valor("abatimento"), d.valor("tarifa"));
            t.valorTitulo = d.valor("valor_titulo");
            // Only payments are compared; for other occurrences the difference stays empty and the
            // title is accepted whatever its amounts.
            const QString diferenca =
                t.pagamento ? DiferencaDoValorPago(pago, t.valorTitulo, t.juros, t.descontos) : QString();
            if (!diferenca.isEmpty())
                throw ArquivoBancoRecusado(retorno400::LinhaInvalida(numero, diferenca));
            // the day the money was credited; the occurrence date when the
            // record leaves it blank
            t.dataCredito = d.data("data_credito");
            if (!t.dataCredito.isValid())
                t.dataCredito = d.data("data_ocorrencia");
            const QString nosso = d.bruto("nosso_numero");
            if (convenio.isEmpty()) {
                // The first title fixes the prefix the others must share. Characters 0-2 are the
                // bank, 3 the CNPJ digit, 4-7 the agency and 8-13 the agreement, hence mid(8, 6).
                // A file without type 1 records leaves cedente unset.
                convenio = nosso.left(14);
                r.identificacao.cedente = convenio.mid(8, 6);
            } else if (nosso.left(14) != convenio) {
                throw ArquivoBancoRecusado(
                    retorno400::LinhaInvalida(numero, QStringLiteral("título de outro convênio (%1)").arg(nosso.trimmed())));
            }
            r.titulos.push_back(t);
            r.nossosNumeros << nosso;
        } catch (const RegistroFixo::CampoInvalido &e) {
            throw ArquivoBancoRecusado(retorno400::LinhaInvalida(numero, e.motivo()));
        }
    }
    return r;
}

// ---- the collection movement file

const Registro &MOVIMENTO_HEADER() { return leiaute("movimento", "header_arquivo"); }

const Registro &MOVIMENTO_DETALHE() { return leiaute("movimento", "detalhe"); }

const Registro &MOVIMENTO_TRAILER() { return leiaute("movimento", "trailer_arquivo"); }

// Two accounts meet here: the header carries conta, the details the account of the setup in
// boleto. Records are handed to arquivo as they are built, so an error in a later instalment comes
// after earlier ones were passed on.
void EscreverMovimento(RegistroFixo::ArquivoSaida &arquivo, const ContaCooperativa &conta, const BoletoArquivo &boleto,
                       const Empresa &empresa, const QDate &data, const std::vector<ParcelaRemessa> &parcelas)
{
    Linha h = MOVIMENTO_HEADER().nova();
    h.set("agencia", conta.agencia.trimmed())
        .set("conta", conta.conta.trimmed())
        .set("digito_conta", conta.digito.trimmed())
        .set("nome_empresa", empresa.razao.trimmed())
        .set("data_movimento", data)
        .set("sequencial", 1LL);
    arquivo.gravar(MOVIMENTO_HEADER(), h);
    // n is the number of the next record. Three instalments take 2, 3 and 4 through n++ in the
    // loop, which leaves 5 for the trailer; an empty list gives header 1 and trailer 2.
    int n = 2;
    for (const ParcelaRemessa &p : parcelas) {
        // Stricter than TipoPagador: a payer marked neither "J" nor "F" is sent with an empty
        // document instead of being treated as a person with a CPF.
        const QString pessoa = p.clientePessoa.trimmed().left(1);
        Linha d = MOVIMENTO_DETALHE().nova();
        DefinirInscricao(d, "cnpj_empresa", empresa.cnpj, true);
        DefinirInscricao(d, "inscricao_pagador",
                         pessoa == QLatin1String("J")   ? p.clienteCNPJ
                         : pessoa == QLatin1String("F") ? p.clienteCPF
                                                        : QString(),
                         pessoa == QLatin1String("J"));
        // A blank account digit becomes "0" in the details, while the header sends its digit as
        // given. A cooperado of zero or less is sent as 0.
        d.set("agencia", boleto.agencia.trimmed())
            .set("conta", boleto.conta.trimmed())
            .set("digito_conta", ou(boleto.contaDigito, "0"))
            .set("cooperado", boleto.cooperado > 0 ? (long long)boleto.cooperado : 0LL)
            .set("fatura", (long long)p.fatura)
            .set("carteira", boleto.carteira.trimmed())
            .set("documento", p.documento)
            .set("vencimento", p.vencimento)
            .set("valor", p.valor)
            .set("emissao", p.emissao)
            .set("juros", p.juroMora)
            .set("multa", p.multa)
            .set("desconto", p.descontoVencimento)
            .set("nome_pagador", TextoDoBanco(p.clienteNome))
            .set("endereco", TextoDoBanco(p.clienteEndereco))
            .set("bairro", TextoDoBanco(p.clienteBairro))
            .set("cep", digitos(p.clienteCEP))
            .set("cidade", TextoDoBanco(p.clienteCidade))
            .set("uf", p.clienteUF)
            .set("sequencial", (long long)n++);
        arquivo.gravar(MOVIMENTO_DETALHE(), d);
    }
    Linha t = MOVIMENTO_TRAILER().nova();
    t.set("sequencial", (long long)n);
    arquivo.gravar(MOVIMENTO_TRAILER(), t);
}

// 5 March 2024 gives "cob050324.txt". The name depends on the day alone, so two movements of the
// same day get the same name.
QString NomeArquivoMovimento(const QDate &data)
{
    return QStringLiteral("cob") + data.toString(QStringLiteral("ddMMyy")) + QStringLiteral(".txt");
}

} // namespace TCrediSIS
