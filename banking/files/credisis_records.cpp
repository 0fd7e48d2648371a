#include "credisis_records.h"

#include "banking/files/cnab400_return.h"
#include "banking/files/field_kinds.h"
#include "banking/files/record_base.h"
#include "banking/files/remittance_common.h"
#include "banking/slipkit/banks/nosso_numero_097.h"
#include "core/config/deployment.h"
#include "core/report/format_float.h"
#include "core/utils/identifiers.h"
#include "core/utils/text_routines.h"

using RegistroFixo::Linha;
using RegistroFixo::Registro;
using namespace campos;

namespace
{
constexpr const char *kZeros13 = "0000000000000";

QString digitos(const QString &s) { return SomenteNumeros(s.trimmed()); }
// The headers of the remittance and of the movement file: positions 1-76
// (the record, the service, the account at the cooperative and the
// company's name), then the fields of each.
std::vector<Campo> header(std::initializer_list<Campo> resto)
{
    std::vector<Campo> c = {
        fixo("tipo", 1, 1, "0"),
        fixo("operacao", 2, 1, "1"),
        fixo("literal_remessa", 3, 7, "REMESSA"),
        fixo("servico", 10, 2, "01"),
        fixo("literal_servico", 12, 8, "COBRANCA"),
        brancos("brancos1", 20, 7),
        num("agencia", 27, 4),
        brancos("brancos2", 31, 1),
        num("conta", 32, 8),
        alfa("digito_conta", 40, 1),
        brancos("brancos3", 41, 6),
        alfa("nome_empresa", 47, 30, true),
    };
    c.insert(c.end(), resto);
    return c;
}

QString ou(const QString &s, const char *vazio) { return s.trimmed().isEmpty() ? QString::fromLatin1(vazio) : s.trimmed(); }
} // namespace

namespace TCrediSIS {

const Registro &REMESSA_HEADER()
{
    static const Registro r("header da remessa", 400,
                            header({
                                fixo("banco", 77, 18, "097CENTRALCREDI"),
                                data("data_gravacao", 95),
                                num("numero_remessa", 101, 7),
                                brancos("brancos4", 108, 284),
                                fixo("versao", 392, 3, "001"),
                                num("sequencial", 395, 6),
                            }));
    return r;
}

const Registro &REMESSA_DETALHE()
{
    static const Registro r("detalhe da remessa", 400,
                            {
                                fixo("tipo", 1, 1, "1"),
                                fixo("tipo_inscricao_empresa", 2, 2, "02"),
                                num("cnpj_empresa", 4, 14),
                                num("agencia", 18, 4),
                                num("conta", 22, 8),
                                alfa("digito_conta", 30, 1),
                                brancos("brancos1", 31, 26),
                                alfa("nosso_numero", 57, 20),
                                fixo("ocorrencia", 77, 2, "01"),
                                data("data_ocorrencia", 79),
                                brancos("brancos2", 85, 6),
                                num("parcela", 91, 2),
                                fixo("modalidade", 93, 1, "3"),
                                fixo("emissao_boleto", 94, 1, "3"),
                                fixo("distribuicao", 95, 2, "03"),
                                fixo("aceite", 97, 1, "1"),
                                fixo("prazo_protesto", 98, 2, "05"),
                                fixo("especie", 100, 2, "01"),
                                brancos("brancos3", 102, 9),
                                num("numero_documento", 111, 10),
                                data("vencimento", 121),
                                valor("valor", 127, 13),
                                data("data_limite", 140),
                                brancos("brancos4", 146, 5),
                                data("emissao", 151),
                                brancos("brancos5", 157, 1),
                                num("tipo_pagador", 158, 2),
                                num("inscricao_pagador", 160, 14),
                                alfa("nome_pagador", 174, 40, true),
                                alfa("nome_pagador_curto", 214, 25, true),
                                alfa("endereco", 239, 35, true),
                                num("numero", 274, 6),
                                alfa("bairro", 280, 25, true),
                                alfa("cidade", 305, 25, true),
                                alfa("uf", 330, 2),
                                num("cep", 332, 8),
                                num("celular", 340, 11),
                                alfa("email", 351, 43, true),
                                brancos("brancos6", 394, 1),
                                num("sequencial", 395, 6),
                            });
    return r;
}

const Registro &REMESSA_DETALHE_OPCIONAL()
{
    static const Registro r("dados opcionais da remessa", 400,
                            {
                                fixo("tipo", 1, 1, "2"),
                                alfa("tipo_pagador", 2, 2),
                                brancos("inscricao_avalista", 4, 14),
                                brancos("nome_avalista", 18, 40),
                                brancos("endereco_avalista", 58, 35),
                                fixo("numero_avalista", 93, 6, "000000"),
                                brancos("bairro_avalista", 99, 25),
                                brancos("cidade_avalista", 124, 25),
                                brancos("complemento_avalista", 149, 25),
                                brancos("uf_avalista", 174, 2),
                                fixo("cep_avalista", 176, 8, "00000000"),
                                brancos("brancos1", 184, 1),
                                brancos("mensagem", 185, 99),
                                brancos("brancos2", 284, 1),
                                valor("juros", 285, 15, 4),
                                fixo("tipo_juros", 300, 1, "P"),
                                fixo("carencia_juros", 301, 1, "1"),
                                fixo("dias_juros", 302, 2, "00"),
                                valor("multa", 304, 15, 4),
                                fixo("tipo_multa", 319, 1, "P"),
                                fixo("carencia_multa", 320, 1, "1"),
                                fixo("dias_multa", 321, 2, "00"),
                                data("data_desconto1", 323),
                                fixo("desconto1", 329, 13, kZeros13),
                                fixo("tipo_desconto1", 342, 1, "I"),
                                data("data_desconto2", 343),
                                fixo("desconto2", 349, 13, kZeros13),
                                fixo("tipo_desconto2", 362, 1, "I"),
                                data("data_desconto3", 363),
                                fixo("desconto3", 369, 13, kZeros13),
                                fixo("tipo_desconto3", 382, 1, "I"),
                                brancos("brancos3", 383, 12),
                                num("sequencial", 395, 6),
                            });
    return r;
}

const Registro &REMESSA_TRAILER()
{
    static const Registro r("trailer da remessa", 400,
                            {
                                fixo("tipo", 1, 1, "9"),
                                brancos("brancos", 2, 393),
                                num("sequencial", 395, 6),
                            });
    return r;
}

// The cooperative's return: the header in the form of the remittance's, and
// the details with the positions the settlement reads; the rest is read as
// it stands.
const Registro &RETORNO_HEADER()
{
    static const Registro r("header do retorno", 400,
                            {
                                lido("tipo", 1, 1),
                                lido("operacao", 2, 1),
                                lido("literal_retorno", 3, 7),
                                lido("servico", 10, 2),
                                lido("literal_servico", 12, 8),
                                lido("brancos1", 20, 7),
                                lido("agencia", 27, 4),
                                lido("brancos2", 31, 1),
                                lido("conta", 32, 8),
                                lido("digito_conta", 40, 1),
                                lido("brancos3", 41, 6),
                                lido("nome_empresa", 47, 30),
                                lido("banco", 77, 3),
                                lido("nome_banco", 80, 15),
                                lido("data_gravacao", 95, 6),
                                lido("resto", 101, 294),
                                lido("sequencial", 395, 6),
                            });
    return r;
}

const Registro &RETORNO_DETALHE()
{
    static const Registro r("detalhe do retorno", 400,
                            {
                                lido("tipo", 1, 1),
                                lido("tipo_inscricao_empresa", 2, 2),
                                lido("cnpj_empresa", 4, 14),
                                lido("agencia", 18, 4),
                                lido("conta", 22, 8),
                                lido("digito_conta", 30, 1),
                                lido("brancos1", 31, 26),
                                lido("nosso_numero", 57, 20),
                                lido("ocorrencia", 77, 2),
                                data("data_ocorrencia", 79),
                                lido("fatura", 85, 10),
                                lido("uso1", 95, 52),
                                lido("vencimento", 147, 6),
                                // the amounts where SICOOB's CNAB 400 return has them
                                valor("valor_titulo", 153, 13),
                                lido("uso2", 166, 10),
                                data("data_credito", 176),
                                valor("tarifa", 182, 7),
                                lido("uso3", 189, 39),
                                valor("abatimento", 228, 13),
                                valor("desconto", 241, 13),
                                valor("valor_pago", 254, 13),
                                valor("juros", 267, 13),
                                lido("uso5", 280, 58),
                                lido("uso6", 338, 2),
                                lido("uso7", 340, 14),
                                lido("uso8", 354, 40),
                                lido("uso9", 394, 1),
                                lido("sequencial", 395, 6),
                            });
    return r;
}

QString TipoPagador(const ParcelaRemessa &p)
{
    return p.clientePessoa.trimmed().startsWith(QLatin1Char('J')) ? QStringLiteral("02") : QStringLiteral("01");
}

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
    if (DigitoCNPJ(empresa.cnpj).isEmpty())
        throw ArquivoBancoRecusado(
            QStringLiteral("Atenção: o CNPJ da empresa (%1) não é válido; o nosso número dos títulos não pode ser formado !")
                .arg(empresa.cnpj));
    const QString tipo = TipoPagador(p);
    QString celular = digitos(p.clienteCelular);
    if (celular.size() > 11)
        celular = celular.right(11); // the area code and the number
    const QString nossoNumero = NossoNumeroCrediSIS(empresa.cnpj, p.agencia, p.cedente, p.fatura);
    if (nossoNumero.size() != 20)
        throw ArquivoBancoRecusado(QStringLiteral("A fatura %1 não cabe no nosso número da CrediSIS (agência de 4, "
                                                  "convênio de 6 e fatura de 6 dígitos): nada foi gravado.")
                                       .arg(p.fatura));
    Linha l = REMESSA_DETALHE().nova();
    DefinirInscricao(l, "cnpj_empresa", empresa.cnpj, true);
    DefinirInscricao(l, "inscricao_pagador", tipo == QLatin1String("02") ? p.clienteCNPJ : p.clienteCPF,
                     tipo == QLatin1String("02"));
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
    l.set("tipo_pagador", TipoPagador(p) == QLatin1String("02") ? QStringLiteral("02") : QString())
        .set("juros", p.juroMora * Decimal(30))
        .set("multa", p.multa)
        .set("data_desconto1", data)
        .set("data_desconto2", data)
        .set("data_desconto3", data)
        .set("sequencial", (long long)sequencia);
    return l;
}

Linha Trailer(int sequencia)
{
    Linha l = REMESSA_TRAILER().nova();
    l.set("sequencial", (long long)sequencia);
    return l;
}

void EscreverRemessa(RegistroFixo::ArquivoSaida &arquivo, const BoletoArquivo &boleto, const Empresa &empresa,
                     const QDate &data, int remessa, const std::vector<ParcelaRemessa> &parcelas)
{
    arquivo.gravar(REMESSA_HEADER(), Header(boleto, empresa, data, remessa));
    int n = 2;
    for (const ParcelaRemessa &p : parcelas) {
        arquivo.gravar(REMESSA_DETALHE(), Detalhe(p, empresa, data, n++));
        arquivo.gravar(REMESSA_DETALHE_OPCIONAL(), DetalheOpcional(p, data, n++));
    }
    arquivo.gravar(REMESSA_TRAILER(), Trailer(n));
}

namespace
{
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
    if (!pago.sign() || !valorTitulo.sign() || pago == valorTitulo + juros - descontos)
        return {};
    const auto v = [](const Decimal &d) { return FormatFloat(QStringLiteral("###,##0.00"), d); };
    return QStringLiteral("campo valor pago: %1 não é o valor do título %2 mais juros de %3 menos desconto e "
                          "abatimento de %4")
        .arg(v(pago), v(valorTitulo), v(juros), v(descontos));
}

Retorno LerRetorno(const QStringList &linhas)
{
    Retorno r;
    if (linhas.isEmpty())
        throw ArquivoBancoRecusado(retorno400::LinhaInvalida(1, QStringLiteral("o arquivo está vazio")));
    QString convenio; // "097", CNPJ digit, agency, agreement: the first 14 characters of every nosso número
    try {
        const Linha h = RETORNO_HEADER().ler(linhas[0]);
        if (h.texto("tipo") != QLatin1String("0") || h.texto("literal_retorno") != QLatin1String("RETORNO"))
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
        if (!texto.startsWith(QLatin1Char('1')))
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
            DefinirPagamento(t, pago, d.valor("juros"), d.valor("desconto") + d.valor("abatimento"), d.valor("tarifa"));
            t.valorTitulo = d.valor("valor_titulo");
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

const Registro &MOVIMENTO_HEADER()
{
    static const Registro r("header do movimento", 400,
                            header({
                                fixo("banco", 77, 18, "001SISACOB"),
                                data("data_movimento", 95),
                                fixo("numero_remessa", 101, 7, "0000001"),
                                brancos("brancos4", 108, 287),
                                num("sequencial", 395, 6),
                            }));
    return r;
}

const Registro &MOVIMENTO_DETALHE()
{
    static const Registro r("detalhe do movimento", 400,
                            {
                                fixo("tipo", 1, 1, "1"),
                                fixo("tipo_inscricao_empresa", 2, 2, "02"),
                                num("cnpj_empresa", 4, 14),
                                num("agencia", 18, 4),
                                brancos("brancos1", 22, 1),
                                num("conta", 23, 8),
                                alfa("digito_conta", 31, 1),
                                brancos("brancos2", 32, 6),
                                fixo("referencia", 38, 25, "REFERENTE VENDAS"),
                                num("cooperado", 63, 5),
                                num("fatura", 68, 6),
                                brancos("brancos3", 74, 16),
                                fixo("zeros1", 90, 5, "00000"),
                                fixo("zeros2", 95, 1, "0"),
                                fixo("zeros3", 96, 6, "000000"),
                                brancos("brancos4", 102, 5),
                                num("carteira", 107, 2),
                                brancos("brancos5", 109, 2),
                                alfa("documento", 111, 10),
                                data("vencimento", 121),
                                valor("valor", 127, 13),
                                brancos("brancos6", 140, 11),
                                data("emissao", 151),
                                brancos("brancos7", 157, 4),
                                valor("juros", 161, 6, 4),
                                valor("multa", 167, 6, 4),
                                brancos("brancos8", 173, 33),
                                valor("desconto", 206, 13),
                                fixo("tipo_inscricao_pagador", 219, 2, "01"),
                                num("inscricao_pagador", 221, 14),
                                alfa("nome_pagador", 235, 40, true),
                                alfa("endereco", 275, 37, true),
                                alfa("bairro", 312, 15, true),
                                num("cep", 327, 8),
                                alfa("cidade", 335, 15, true),
                                alfa("uf", 350, 2),
                                brancos("brancos9", 352, 40),
                                fixo("instrucao", 392, 2, "10"),
                                brancos("brancos10", 394, 1),
                                num("sequencial", 395, 6),
                            });
    return r;
}

const Registro &MOVIMENTO_TRAILER()
{
    static const Registro r("trailer do movimento", 400,
                            {
                                fixo("tipo", 1, 1, "9"),
                                brancos("brancos", 2, 393),
                                num("sequencial", 395, 6),
                            });
    return r;
}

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
    int n = 2;
    for (const ParcelaRemessa &p : parcelas) {
        const QString pessoa = p.clientePessoa.trimmed().left(1);
        Linha d = MOVIMENTO_DETALHE().nova();
        DefinirInscricao(d, "cnpj_empresa", empresa.cnpj, true);
        DefinirInscricao(d, "inscricao_pagador",
                         pessoa == QLatin1String("J")   ? p.clienteCNPJ
                         : pessoa == QLatin1String("F") ? p.clienteCPF
                                                        : QString(),
                         pessoa == QLatin1String("J"));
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

QString NomeArquivoMovimento(const QDate &data)
{
    return QStringLiteral("cob") + data.toString(QStringLiteral("ddMMyy")) + QStringLiteral(".txt");
}

} // namespace TCrediSIS
