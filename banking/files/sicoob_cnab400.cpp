/*
 * Writes the Sicoob CNAB 400 remittance and reads the bank's return in the same format. Going out,
 * each instalment becomes one detail record between a header and a trailer, with a bank number
 * built from the invoice number and a check digit computed here. Coming back, the header is
 * checked first, then the details are read and turned into TituloRetorno items, with the movement
 * code deciding which of them are payments. Nothing is settled here: the reader only returns the
 * file's identification and titles, and throws ArquivoBancoRecusado when the file cannot be
 * accepted.
 */
#include "sicoob_cnab400.h"

#include "record_base.h"
#include "banking/layouts/bank_layouts.h"
#include "core/korvat/korvat.h"
#include "remittance_common.h"

#include "core/utils/text_routines.h"

#include <QHash>

using RegistroFixo::Linha;
using RegistroFixo::Registro;

namespace sicoob400 {

namespace
{

const Registro &remessa(const char *registro)
{
    return LeiauteBancario::Registro(QStringLiteral("sicoob/cnab400_remessa.json"), QLatin1String(registro));
}

// A blank check digit goes out as "0"; anything else, a letter included, is kept as typed apart
// from outer spaces.
QString digito(const QString &d)
{
    const QString t = d.trimmed();
    return t.isEmpty() ? QStringLiteral("0") : t;
}

} // namespace

const Registro &Header() { return remessa("header_arquivo"); }
const Registro &Detalhe() { return remessa("detalhe"); }
const Registro &Trailer() { return remessa("trailer_arquivo"); }

// Weighted sum modulo 11 over 21 digits: agency (4), beneficiary (9), its check digit (1) and
// invoice number (7). An invoice number of more than 7 characters is refused, since cutting it
// would give two invoices the same digits.
int DigitoNossoNumeroSicoob(const QString &prefixo, const QString &cedente, const QString &cedenteDigito, int numero)
{
    const QString t = QString::number(numero);
    if (t.size() > 7)
        throw RegistroFixo::CampoInvalido(
            QStringLiteral("A fatura %1 não cabe nas 7 posições do cálculo do nosso número").arg(numero));
    // Each part must keep its exact width, because a digit's weight depends on its position.
    // Agency and beneficiary are padded with zeros on the left and, when too long, keep their last
    // digits.
    const QString s = SomenteNumeros(prefixo).rightJustified(4, QLatin1Char('0')).right(4) +
                      SomenteNumeros(cedente).rightJustified(9, QLatin1Char('0')).right(9) +
                      SomenteNumeros(digito(cedenteDigito)).left(1).rightJustified(1, QLatin1Char('0')) +
                      t.rightJustified(7, QLatin1Char('0'));
    // The weights run from the last digit backwards. For agency 1, beneficiary 1 with digit 0 and
    // invoice 13 the sum is 3*3 + 1*7 + 1*3 + 1*7 = 26.
    static const int pesos[] = {3, 7, 9, 1};
    int soma = 0;
    for (qsizetype i = s.size() - 1, k = 0; i >= 0; --i, ++k)
        soma += (s[i].unicode() - u'0') * pesos[k % 4];
    // Remainders 0 and 1 would give 11 and 10, which do not fit one digit, so both become 0. A sum
    // of 26 leaves 4 and gives 7.
    const int d = 11 - soma % 11;
    return d > 9 ? 0 : d;
}

void EscreverRemessa400(RegistroFixo::ArquivoSaida &arquivo, const CabecalhoRemessa400 &cab,
                        const std::vector<ParcelaRemessa> &parcelas)
{
    Linha h = Header().nova();
    h.set("prefixo", cab.agencia.trimmed())
        .set("digito_prefixo", digito(cab.agenciaDigito))
        .set("cedente", cab.cedente.trimmed())
        .set("digito_cedente", digito(cab.cedenteDigito))
        .set("nome_empresa", TextoDoBanco(cab.empresaRazao.trimmed()))
        .set("data_gravacao", cab.gravacao)
        .set("sequencia_remessa", (long long)cab.sequencia);
    arquivo.gravar(Header(), h);

    const QString cnpj = NormalizarCNPJ(cab.empresaCNPJ);
    // The header counts as record 1 and the counter is raised before each use: three instalments
    // get 2, 3 and 4, and the trailer 5.
    long long sequencia = 1;
    for (const ParcelaRemessa &p : parcelas) {
        try {
            const bool juridica = p.clientePessoa == QLatin1String("J");
            // Eleven digits of invoice number followed by the check digit, 12 characters in all.
            const QString nosso = QString::number(p.fatura).rightJustified(11, QLatin1Char('0')) +
                                  QString::number(DigitoNossoNumeroSicoob(cab.agencia, cab.cedente, cab.cedenteDigito, p.fatura));
            Linha d = Detalhe().nova();
            DefinirInscricao(d, "inscricao_empresa", cnpj, true);
            DefinirInscricao(d, "inscricao_pagador", juridica ? p.clienteCNPJ : p.clienteCPF, juridica);
            // An 11-digit company number is a CPF, type 1; any other length is sent as type 2,
            // CNPJ.
            d.set("tipo_inscricao_empresa", cnpj.size() == 11 ? 1LL : 2LL)
                .set("prefixo", p.agencia.trimmed())
                .set("digito_prefixo", digito(p.agenciaDigito))
                .set("conta", p.conta.trimmed())
                .set("digito_conta", digito(p.contaDigito))
                .set("nosso_numero", nosso)
                .set("parcela", (long long)p.parcela)
                .set("numero_documento", (long long)p.fatura)
                .set("vencimento", p.vencimento)
                .set("valor", ArredondarDinheiro(p.valor))
                .set("prefixo_cobrador", p.agencia.trimmed())
                .set("digito_prefixo_cobrador", digito(p.agenciaDigito))
                .set("emissao", p.emissao)
                // the plan's rate is daily: the layout takes it by the month
                .set("juros_mora", p.juroMora * Decimal(30))
                .set("multa", p.multa)
                .set("tipo_inscricao_pagador", juridica ? 2LL : 1LL)
                .set("nome_pagador", TextoDoBanco(p.clienteNome))
                .set("endereco_pagador", EnderecoComNumero(p.clienteEndereco, p.clienteNumero, 37))
                .set("bairro", TextoDoBanco(p.clienteBairro))
                .set("cep", SomenteNumeros(p.clienteCEP).left(8))
                .set("cidade", TextoDoBanco(p.clienteCidade))
                .set("uf", p.clienteUF)
                .set("sequencial", ++sequencia);
            // The discount holds until the due date. Without one, both fields stay as the new
            // record left them.
            if (p.descontoVencimento > Decimal())
                d.set("data_desconto", p.vencimento).set("valor_desconto", ArredondarDinheiro(p.descontoVencimento));
            arquivo.gravar(Detalhe(), d);
        } catch (const RegistroFixo::CampoInvalido &e) {
            // Adds the invoice number to the message so the user can find the instalment, also
            // when the check digit calculation refused it. The exception ends the run, with the
            // records of earlier instalments already handed to `arquivo`.
            throw RegistroFixo::CampoInvalido(QStringLiteral("Fatura %1: %2").arg(p.fatura).arg(e.motivo()));
        }
    }
    Linha t = Trailer().nova();
    t.set("sequencial", ++sequencia);
    arquivo.gravar(Trailer(), t);
}

// Compares the exact two characters, so the code must come trimmed. Write-offs such as 09 and 10
// close a title without money received and are not payments.
bool OcorrenciaDePagamento(const QString &codigo)
{
    return codigo == QLatin1String("05") || codigo == QLatin1String("06") || codigo == QLatin1String("15");
}

// A code missing from the table gives an empty description, not an error.
QString DescricaoOcorrencia(const QString &codigo)
{
    static const QHash<QString, QString> textos = {
        {QStringLiteral("02"), QStringLiteral("Confirmação de entrada")},
        {QStringLiteral("03"), QStringLiteral("Comando recusado")},
        {QStringLiteral("05"), QStringLiteral("Liquidação sem registro")},
        {QStringLiteral("06"), QStringLiteral("Liquidação normal")},
        {QStringLiteral("09"), QStringLiteral("Baixa de título")},
        {QStringLiteral("10"), QStringLiteral("Baixa solicitada")},
        {QStringLiteral("11"), QStringLiteral("Título em ser")},
        {QStringLiteral("14"), QStringLiteral("Alteração de vencimento")},
        {QStringLiteral("15"), QStringLiteral("Liquidação em cartório")},
        {QStringLiteral("23"), QStringLiteral("Encaminhado a protesto")},
        {QStringLiteral("27"), QStringLiteral("Confirmação de alteração de dados")},
    };
    return textos.value(codigo);
}

Retorno400 LerRetorno400(const QStringList &linhas)
{
    Retorno400 r;
    // The empty check must come first, as front() needs at least one line.
    if (linhas.isEmpty() || LeiauteBancario::Trecho(HeaderRetorno(), "tipo_registro", linhas.front()) != QLatin1String("0"))
        throw ArquivoBancoRecusado(QStringLiteral("O arquivo não começa pelo registro header (tipo 0) do retorno."));
    const QString &cabecalho = linhas.front();
    // The header is held to the detail record's length before its fields are read, so a cut or
    // padded line is refused instead of being read at wrong positions.
    if (cabecalho.size() != DetalheRetorno().comprimento())
        throw ArquivoBancoRecusado(MensagemTamanhoRetorno(1, int(cabecalho.size()), QStringLiteral("header")) +
                                   QStringLiteral("\nNenhum título foi baixado."));
    const Linha h = HeaderRetorno().ler(cabecalho);
    r.identificacao.banco = h.texto("banco").toInt();
    r.identificacao.agencia = h.texto("prefixo");
    r.identificacao.cedente = h.texto("cedente");
    std::vector<DetalheRetornoSicoob> detalhes;
    // All details are read before any title is built, and a bad field is rethrown as
    // ArquivoBancoRecusado, so one bad line refuses the whole file.
    try {
        detalhes = LerDetalhesRetorno(linhas);
    } catch (const RegistroFixo::CampoInvalido &e) {
        throw ArquivoBancoRecusado(e.motivo() + QStringLiteral("\nNenhum título foi baixado."));
    }
    for (const DetalheRetornoSicoob &d : detalhes) {
        // every title of the header's cooperative, and all of one account
        ConferirDetalheDoArquivo(d.linha, "agência", r.identificacao.agencia, d.prefixo);
        // The header reading above leaves the account empty, so the first detail that has one
        // fills r.identificacao.conta and later details are compared with it.
        ConferirDetalheDoArquivo(d.linha, "conta", r.identificacao.conta, d.conta);
        TituloRetorno t;
        t.linha = d.linha;
        t.chave = d.numeroTitulo.trimmed();
        t.ocorrencia = d.movimento.trimmed();
        t.descricaoOcorrencia = DescricaoOcorrencia(t.ocorrencia);
        t.pagamento = OcorrenciaDePagamento(t.ocorrencia);
        // the amount paid holds the interest; the discount granted and the
        // rebate are beside it
        DefinirPagamento(t, d.valorRecebido, d.juros, d.descontoConcedido + d.abatimento, d.tarifa);
        // The ceiling for the principal in ConferirValoresRetorno: 105 received with 5 interest
        // and 2 discount is a principal of 102, refused if the face value is 100.
        t.valorTitulo = d.valorTitulo;
        t.dataCredito = d.dataCredito;
        r.titulos.push_back(std::move(t));
    }
    return r;
}

} // namespace sicoob400
