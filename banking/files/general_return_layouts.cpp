#include "banking/files/general_return_layouts.h"

#include "banking/files/bradesco_records.h"
#include "banking/files/cnab400_return.h"
#include "banking/files/credisis_records.h"
#include "banking/files/remittance_common.h"
#include "banking/layouts/bank_layouts.h"
#include "banking/slipkit/bankfiles/cnab240_tables.h"
#include "banking/slipkit/bankfiles/kit_files.h"
#include "core/utils/conversion_error.h"
#include "core/utils/number_routines.h"
#include "core/utils/text_routines.h"

using RegistroFixo::Linha;
using RegistroFixo::Registro;

namespace {

// ---- the two listings, of their descriptions (listagens/*.json)

const Registro &BB1719()
{
    return LeiauteBancario::Registro(QStringLiteral("listagens/bb_1719.json"), QStringLiteral("linha"));
}

const Registro &CobrancaSimples()
{
    return LeiauteBancario::Registro(QStringLiteral("listagens/cobranca_simples.json"), QStringLiteral("linha"));
}

// ---- reading

// a line brought to the table's length: blanks where it is short, the
// characters past its end dropped
Linha lerNoComprimento(const Registro &r, const QString &linha)
{
    QString l = linha.left(r.comprimento());
    if (l.size() < r.comprimento())
        l = l.leftJustified(r.comprimento(), QLatin1Char(' '));
    return r.ler(l);
}

// an integer field by the readers' one rule (InteiroDoCampo), its
// refusal naming the field
int inteiro(const QString &texto, const char *campo)
{
    try {
        return arquivos_kit::InteiroDoCampo(Aparar(texto));
    } catch (const ErroConversao &) {
        throw ErroConversao(
            QStringLiteral("\"%1\" não é um número inteiro válido (%2)").arg(Aparar(texto), QString::fromUtf8(campo)));
    }
}

bool vazio(const QString &s) { return Aparar(s).isEmpty(); }

// the length of a line without the blanks at its end
qsizetype semBrancosNoFim(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return n;
}

Decimal liquido(const RegistroRetornoGeral &r) { return r.valor + r.juros - r.descontos - r.tarifa; }

QString naoEncontrada(const QString &separador, int fatura)
{
    return QStringLiteral("Fatura não encontrada :") + separador + QString::number(fatura);
}

// the situation of a CNAB 400 record: `pago` for a payment, else the code
// and the bank's text
QString situacao400(const QString &codigo, const QString &pago, const QString &descricao)
{
    if (retorno400::Pagamento(codigo))
        return pago;
    return QStringLiteral("[%1] - %2").arg(codigo, descricao);
}

bool pagamento240(const QString &codigo)
{
    return codigo == QLatin1String("06") || codigo == QLatin1String("17");
}

// the return's description: SICOOB's or the banks' shared one
const cnab240::Leiaute240 &leiaute240(LayoutRetornoGeral layout)
{
    static const cnab240::Leiaute240 &sicoob = cnab240::Retorno(cnab240::leiaute::kSicoobRetorno);
    static const cnab240::Leiaute240 &comum = cnab240::Retorno(cnab240::leiaute::kComumRetorno);
    return layout == LayoutRetornoGeral::Sicoob240 ? sicoob : comum;
}

// the field of a CNAB 240 line as it stands, without the blanks around it
QString trecho240(const RegistroFixo::Registro &registro, const char *campo, const QString &linha)
{
    return Aparar(LeiauteBancario::Trecho(registro, campo, linha));
}

using Leitor = void (*)(const QStringList &linhas, int i, std::vector<RegistroRetornoGeral> &);

void lerBB1719(const QStringList &linhas, int i, std::vector<RegistroRetornoGeral> &saida)
{
    const Linha l = lerNoComprimento(BB1719(), linhas[i]);
    const QString codigo = l.texto("codigo");
    if (codigo != QLatin1String("7") && codigo != QLatin1String("37"))
        return;
    if (l.texto("documento").isEmpty())
        return;
    // a line of another situation is passed over before anything in it is converted
    const QString situacao = l.texto("situacao");
    if (!situacao.startsWith(QLatin1String("LQ")))
        return;
    RegistroRetornoGeral r;
    r.nossoNumero = l.texto("nosso_numero");
    // characters 9 to 17 of the nosso número are the instalment
    const int fatura = inteiro(r.nossoNumero.mid(8, 9), "fatura do nosso número");
    r.fatura = QString::number(fatura);
    r.valor = TiraPonto(l.bruto("valor"));
    r.juros = TiraPonto(l.bruto("juros"));
    r.situacao = situacao;
    r.liquido = liquido(r);
    QString m = naoEncontrada(QString(), fatura) + QLatin1Char(' ');
    const char *brutos[] = {"nosso_numero", "documento", "pagador", "campo5", "campo6", "situacao", "valor", "juros"};
    for (const char *c : brutos)
        m += l.bruto(c) + QLatin1Char(' ');
    m.chop(1);
    r.mensagemSemTitulo = m;
    saida.push_back(r);
}

void lerBradesco(const QStringList &linhas, int i, std::vector<RegistroRetornoGeral> &saida)
{
    const Linha l = lerNoComprimento(TBradesco::CNAB400_RETORNO_T01(), linhas[i]);
    if (l.bruto("tipo_registro") != QLatin1String("1"))
        return;
    if (l.texto("numero_documento").isEmpty())
        return;
    // without a credit date the record is not of a title paid
    if (l.texto("data_credito").isEmpty())
        return;
    RegistroRetornoGeral r;
    const int fatura = inteiro(l.texto("numero_documento"), "número do documento");
    r.fatura = QString::number(fatura);
    r.nossoNumero = l.texto("identificacao_titulo");
    r.movimento = l.texto("ocorrencia");
    r.situacao = situacao400(r.movimento, QStringLiteral("LIQUIDADO"), TBradesco::DescricaoOcorrencia(r.movimento));
    r.juros = l.valor("juros_mora");
    r.descontos = l.valor("desconto") + l.valor("abatimento");
    r.tarifa = l.valor("despesas_cobranca");
    r.valorTitulo = l.valor("valor_titulo");
    // the amount paid holds the interest and lacks the discount: the
    // instalment is settled by what it leaves; a record of no payment
    // shows the title's value, a payment of nothing settles nothing
    const Decimal pago = l.valor("valor_pago");
    r.valor = pago.sign()                           ? pago - r.juros + r.descontos
              : retorno400::Pagamento(r.movimento) ? Decimal()
                                                   : l.valor("valor_titulo");
    r.liquido = liquido(r);
    r.dataCredito = l.data("data_credito");
    r.mensagemSemTitulo = naoEncontrada(QStringLiteral(" "), fatura);
    saida.push_back(r);
}

// The T of a CNAB 240 return with the U that follows it: the movement and
// the bank's fee from T; interest, discount, the amount paid and the credit
// date from U, which every T must have (a T alone is a cut file). A record
// of no payment shows the title's value; a payment of nothing settles
// nothing.
void valores240(const cnab240::Leiaute240 &leiaute, const QStringList &linhas, int i, const Linha &t,
                RegistroRetornoGeral &r)
{
    r.movimento = t.texto("movimento");
    r.tarifa = t.valor("tarifa");
    r.valorTitulo = t.valor("valor_titulo");
    if (i + 1 >= linhas.size() || trecho240(*leiaute.segmentoU, "segmento", linhas[i + 1]) != QLatin1String("U"))
        throw ArquivoBancoRecusado(QStringLiteral("Linha %1 do arquivo de retorno: o segmento T não tem o seu "
                                                  "segmento U (valores pagos e datas).\nNenhum título foi baixado.")
                                       .arg(i + 1));
    try {
        const Linha u = lerNoComprimento(*leiaute.segmentoU, linhas[i + 1]);
        const Decimal pago = u.valor("valor_pago");
        r.dataCredito = u.data("data_credito");
        r.juros = u.valor("juros");
        r.descontos = u.valor("desconto") + u.valor("abatimento");
        r.valor = pago.sign()                   ? pago - r.juros + r.descontos
                  : pagamento240(r.movimento) ? Decimal()
                                              : t.valor("valor_titulo");
    } catch (const RegistroFixo::CampoInvalido &e) {
        throw ErroConversao(QStringLiteral("no segmento U da linha %1, %2").arg(i + 2).arg(e.motivo()));
    }
}

QString textoMovimento(const QString &codigo)
{
    bool ok = false;
    const int n = codigo.toInt(&ok);
    return ok ? CNAB240CodigoRetorno(n) : QStringLiteral("[%1] - ").arg(codigo);
}

void lerSicoob(const QStringList &linhas, int i, std::vector<RegistroRetornoGeral> &saida)
{
    if (i < 2)
        return; // the file header and the batch header
    const cnab240::Leiaute240 &leiaute = leiaute240(LayoutRetornoGeral::Sicoob240);
    const Linha t = lerNoComprimento(*leiaute.segmentoT, linhas[i]);
    if (t.texto("segmento") != QLatin1String("T"))
        return;
    RegistroRetornoGeral r;
    r.nossoNumero = t.texto("nosso_numero");
    const int fatura = inteiro(t.texto("numero_documento"), "número do documento");
    r.fatura = QString::number(fatura);
    valores240(leiaute, linhas, i, t, r);
    r.situacao = pagamento240(r.movimento) ? QStringLiteral("LQ") : textoMovimento(r.movimento);
    r.liquido = liquido(r);
    r.mensagemSemTitulo = naoEncontrada(QString(), fatura);
    r.avancaLinhaSemTitulo = true;
    saida.push_back(r);
}

void lerCrediSIS(const QStringList &linhas, int i, std::vector<RegistroRetornoGeral> &saida)
{
    if (i < 1)
        return; // the header
    // the CrediSIS form's own record: the two readers read one file alike
    const Linha l = lerNoComprimento(TCrediSIS::RETORNO_DETALHE(), linhas[i]);
    if (l.texto("tipo_registro") != QLatin1String("1"))
        return;
    RegistroRetornoGeral r;
    const int fatura = inteiro(l.bruto("fatura"), "fatura");
    r.fatura = QString::number(fatura);
    r.nossoNumero = l.bruto("nosso_numero");
    r.movimento = l.texto("ocorrencia");
    r.situacao = situacao400(r.movimento, QStringLiteral("LQ"), TCrediSIS::DescricaoOcorrencia(r.movimento));
    r.juros = l.valor("juros");
    r.descontos = l.valor("desconto") + l.valor("abatimento");
    r.tarifa = l.valor("tarifa");
    r.valorTitulo = l.valor("valor_titulo");
    const Decimal pago = l.valor("valor_pago");
    const QString diferenca = retorno400::Pagamento(r.movimento)
                                  ? TCrediSIS::DiferencaDoValorPago(pago, r.valorTitulo, r.juros, r.descontos)
                                  : QString();
    if (!diferenca.isEmpty())
        throw ArquivoBancoRecusado(QStringLiteral("Linha %1 do arquivo de retorno, %2.\nNenhum título foi baixado.")
                                       .arg(i + 1)
                                       .arg(diferenca));
    // a record of no payment shows the title's value; a payment of nothing settles nothing
    r.valor = pago.sign()                           ? pago - r.juros + r.descontos
              : retorno400::Pagamento(r.movimento) ? Decimal()
                                                   : r.valorTitulo;
    r.dataCredito = l.data("data_credito");
    if (!r.dataCredito.isValid())
        r.dataCredito = l.data("data_ocorrencia");
    r.liquido = liquido(r);
    r.mensagemSemTitulo = naoEncontrada(QString(), fatura);
    r.avancaLinhaSemTitulo = true;
    saida.push_back(r);
}

void lerCnab240(const QStringList &linhas, int i, std::vector<RegistroRetornoGeral> &saida)
{
    const cnab240::Leiaute240 &leiaute = leiaute240(LayoutRetornoGeral::Cnab240);
    const Linha t = lerNoComprimento(*leiaute.segmentoT, linhas[i]);
    if (t.texto("segmento") != QLatin1String("T"))
        return;
    RegistroRetornoGeral r;
    const QString documento = t.bruto("numero_documento");
    const QString nosso = t.bruto("nosso_numero");
    r.nossoNumero = documento;
    r.fatura = SomenteNumerosBarra(Aparar(documento));
    valores240(leiaute, linhas, i, t, r);
    inteiro(r.movimento, "código de movimento");
    r.situacao = textoMovimento(r.movimento);
    r.liquido = liquido(r);
    r.mensagemSemNota =
        QStringLiteral("Nota Fiscal não Encontrado Número:") + documento + QStringLiteral(" --> Título :") + nosso;
    r.progresso = QStringLiteral("Consultando documento :") + documento + QStringLiteral(" Título :") + nosso +
                  QStringLiteral(" Linha Retorno[%1]").arg(i);
    saida.push_back(r);
}

void lerCobrancaSimples(const QStringList &linhas, int i, std::vector<RegistroRetornoGeral> &saida)
{
    const Linha l = lerNoComprimento(CobrancaSimples(), linhas[i]);
    const QString codigo = l.texto("codigo");
    if (codigo != QLatin1String("7") && codigo != QLatin1String("37"))
        return;
    if (!l.texto("situacao").startsWith(QLatin1String("LQ")))
        return;
    RegistroRetornoGeral r;
    r.nossoNumero = Aparar(SomenteNumerosBarra(l.bruto("nosso_numero")));
    if (r.nossoNumero.isEmpty())
        return;
    // "invoice/instalment"; without "/" the whole text is the invoice and the instalment is 1
    const QString documento = SomenteNumerosBarra(l.texto("documento"));
    const qsizetype barra = documento.indexOf(QLatin1Char('/'));
    r.notaFiscal = Aparar(barra < 0 ? documento : documento.left(barra));
    r.parcelaNota = barra < 0 ? QStringLiteral("1") : Aparar(documento.mid(barra + 1, 2));
    r.valor = TiraPonto(l.bruto("valor"));
    if (!vazio(l.bruto("juros")))
        r.juros = TiraPonto(l.bruto("juros"));
    r.situacao = QStringLiteral("LIQUIDADO");
    r.liquido = liquido(r);
    r.mensagemSemTitulo = QStringLiteral("Documento não encontrado Número:") + l.bruto("documento");
    r.progresso = QStringLiteral("Consultando documento :") + l.bruto("documento") +
                  QStringLiteral("Linha Retorno[%1]").arg(i + 1);
    saida.push_back(r);
}

// the length of every record of the bank files; 0 for the two listings,
// whose lines are printed text
int comprimentoDoLayout(LayoutRetornoGeral layout)
{
    switch (layout) {
    case LayoutRetornoGeral::Bradesco400:
    case LayoutRetornoGeral::CrediSIS:
        return 400;
    case LayoutRetornoGeral::Sicoob240:
    case LayoutRetornoGeral::Cnab240:
        return leiaute240(layout).header.comprimento();
    case LayoutRetornoGeral::BB1719:
    case LayoutRetornoGeral::CobrancaSimples:
        return 0;
    }
    return 0;
}

Leitor leitor(LayoutRetornoGeral layout)
{
    switch (layout) {
    case LayoutRetornoGeral::BB1719: return lerBB1719;
    case LayoutRetornoGeral::Bradesco400: return lerBradesco;
    case LayoutRetornoGeral::Sicoob240: return lerSicoob;
    case LayoutRetornoGeral::CrediSIS: return lerCrediSIS;
    case LayoutRetornoGeral::Cnab240: return lerCnab240;
    case LayoutRetornoGeral::CobrancaSimples: return lerCobrancaSimples;
    }
    throw std::logic_error("layout de retorno desconhecido");
}

} // namespace

std::vector<RegistroRetornoGeral> LerRetornoGeral(LayoutRetornoGeral layout, const QStringList &linhas)
{
    bool algum = false;
    for (const QString &l : linhas)
        algum = algum || !vazio(l);
    if (!algum)
        throw ArquivoBancoRecusado(QStringLiteral("O arquivo de retorno está vazio: nenhum título foi lido !!!"));
    const Leitor ler = leitor(layout);
    // the bank files are of records of one length: a line cut short, or
    // one with more than blanks past the record's end (every later field
    // would be read shifted), is refused before anything is read, never
    // passed over nor read in part
    const int comprimento = comprimentoDoLayout(layout);
    for (int i = 0; comprimento && i < linhas.size(); ++i) {
        const QString &l = linhas[i];
        const bool curta = l.size() < comprimento && !(vazio(l) && i == linhas.size() - 1);
        const bool longa = l.size() > comprimento && !vazio(l.mid(comprimento));
        if (curta || longa)
            throw ArquivoBancoRecusado(QStringLiteral("Linha %1 do arquivo de retorno: registro de %2 posições, o "
                                                      "layout tem %3.\nNenhum título foi baixado.")
                                           .arg(i + 1)
                                           .arg(longa ? semBrancosNoFim(l) : l.size())
                                           .arg(comprimento));
    }
    std::vector<RegistroRetornoGeral> registros;
    for (int i = 0; i < linhas.size(); ++i) {
        const size_t antes = registros.size();
        try {
            ler(linhas, i, registros);
        } catch (const RegistroFixo::CampoInvalido &e) {
            throw ErroConversao(QStringLiteral("Linha %1 do arquivo de retorno: %2").arg(i + 1).arg(e.motivo()));
        } catch (const ErroConversao &e) {
            throw ErroConversao(QStringLiteral("Linha %1 do arquivo de retorno: %2").arg(i + 1).arg(e.message()));
        }
        if (registros.size() > antes)
            registros.back().linha = i + 1;
    }
    return registros;
}

namespace {

// the field of a line without the blanks around it (a line shorter than
// the record gives it shorter or empty)
QString campoDaLinha(const QString &linha, const Registro &r, const char *campo)
{
    return Aparar(RegistroFixo::Ler(linha, r.campos()[size_t(r.indice(campo))]));
}

// the header and the title detail of a CNAB 400 return layout
const Registro &Cabecalho400(LayoutRetornoGeral layout)
{
    return layout == LayoutRetornoGeral::Bradesco400 ? TBradesco::CNAB400_RETORNO_HEADER()
                                                     : TCrediSIS::RETORNO_HEADER();
}
const Registro &Detalhe400(LayoutRetornoGeral layout)
{
    return layout == LayoutRetornoGeral::Bradesco400 ? TBradesco::CNAB400_RETORNO_T01() : TCrediSIS::RETORNO_DETALHE();
}

// Bradesco: the company code of the header, the agency and account of the
// details; CrediSIS: agency and account in the header and the details
IdentificacaoRetorno Identificacao400(LayoutRetornoGeral layout, const QStringList &linhas, IdentificacaoRetorno id)
{
    const bool bradesco = layout == LayoutRetornoGeral::Bradesco400;
    const Registro &h = Cabecalho400(layout);
    const Registro &d = Detalhe400(layout);
    if (bradesco) {
        id.cedente = campoDaLinha(linhas.first(), h, "codigo_empresa");
    } else {
        id.agencia = campoDaLinha(linhas.first(), h, "agencia");
        id.conta = campoDaLinha(linhas.first(), h, "conta");
    }
    for (int i = 1; i < linhas.size(); ++i) {
        const QString &l = linhas[i];
        if (campoDaLinha(l, d, "tipo_registro") != QLatin1String("1"))
            continue;
        ConferirDetalheDoArquivo(i + 1, "agência", id.agencia,
                                 campoDaLinha(l, d, bradesco ? "agencia_empresa" : "agencia"));
        ConferirDetalheDoArquivo(i + 1, "conta", id.conta, campoDaLinha(l, d, bradesco ? "conta_empresa" : "conta"));
    }
    return id;
}

} // namespace

int BancoDoRetornoGeral(LayoutRetornoGeral layout, const QStringList &linhas)
{
    if (linhas.isEmpty())
        return 0;
    const QString &primeira = linhas.first();
    bool ok = false;
    int banco = 0;
    switch (layout) {
    case LayoutRetornoGeral::Bradesco400:
    case LayoutRetornoGeral::CrediSIS:
        // the CNAB 400 header: record "0" and the bank
        if (LeiauteBancario::Trecho(Cabecalho400(layout), "tipo_registro", primeira) == QLatin1String("0"))
            banco = campoDaLinha(primeira, Cabecalho400(layout), "banco").toInt(&ok);
        break;
    case LayoutRetornoGeral::Sicoob240:
    case LayoutRetornoGeral::Cnab240: {
        // the CNAB 240 file header: record type "0" and the bank
        const RegistroFixo::Registro &header = leiaute240(layout).header;
        if (trecho240(header, "tipo_registro", primeira) == QLatin1String("0"))
            banco = LeiauteBancario::Trecho(header, "banco", primeira).toInt(&ok);
        break;
    }
    case LayoutRetornoGeral::BB1719:
    case LayoutRetornoGeral::CobrancaSimples:
        break;
    }
    return ok ? banco : 0;
}

namespace {

// the agreement, agency and account of a CNAB 240 return's file header,
// checked against those of every segment T
IdentificacaoRetorno identificacao240(LayoutRetornoGeral layout, const QStringList &linhas, IdentificacaoRetorno id)
{
    const cnab240::Leiaute240 &leiaute = leiaute240(layout);
    const QString &h = linhas.first();
    id.convenio = trecho240(leiaute.header, "convenio", h);
    id.agencia = trecho240(leiaute.header, "agencia", h);
    id.conta = trecho240(leiaute.header, "conta", h);
    for (int i = 1; i < linhas.size(); ++i) {
        const QString &l = linhas[i];
        if (trecho240(*leiaute.segmentoT, "segmento", l) != QLatin1String("T"))
            continue;
        ConferirDetalheDoArquivo(i + 1, "agência", id.agencia, trecho240(*leiaute.segmentoT, "agencia", l));
        ConferirDetalheDoArquivo(i + 1, "conta", id.conta, trecho240(*leiaute.segmentoT, "conta", l));
    }
    return id;
}

} // namespace

IdentificacaoRetorno IdentificacaoRetornoGeral(LayoutRetornoGeral layout, const QStringList &linhas)
{
    IdentificacaoRetorno id;
    id.banco = BancoDoRetornoGeral(layout, linhas);
    if (!id.banco)
        return id;
    switch (layout) {
    case LayoutRetornoGeral::Bradesco400:
    case LayoutRetornoGeral::CrediSIS:
        return Identificacao400(layout, linhas, id);
    case LayoutRetornoGeral::Sicoob240:
    case LayoutRetornoGeral::Cnab240:
        return identificacao240(layout, linhas, id);
    case LayoutRetornoGeral::BB1719:
    case LayoutRetornoGeral::CobrancaSimples:
        break;
    }
    return id;
}

Decimal TiraPonto(const QString &texto)
{
    QString s;
    for (QChar c : texto)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(','))
            s += c;
    return s.isEmpty() ? Decimal() : TextoParaValor(s);
}

QString CNAB240CodigoRetorno(int codigo)
{
    static const struct {
        int codigo;
        const char *texto;
    } textos[] = {
        {2, "Entrada Confirmada"},
        {3, "Entrada Rejeitada"},
        {4, "Transferência de Carteira/Entrada"},
        {5, "Transferência de Carteira/Baixa"},
        {6, "Liquidação"},
        {9, "Baixa"},
        {11, "Título em carteira"},
        {12, "Confirmação Recebimento Instrução de Cancalamento Abatimento"},
        {13, "Confirmação de recebimento"},
        {14, "Confirmação de recebimento Instrução de Alteração de Vencimento"},
        {15, "Franco de pagamento"},
        {17, "Liquidação após Baixa ou Liquidação Título Não registrado"},
        {19, "Confirmação Recebimento Instrução de Protesto"},
        {20, "Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
        {23, "Remessa em cartório"},
        {24, "Retirada de Cartório e Manutenção em carteira"},
        {25, "Protestado e baixdo(Baixa por ter sido protestado)"},
        {26, "Instrução Rejeitada"},
        {27, "Confirmação do Pedido de Alteração de Outros dados"},
        {28, "Débito de Tarifas/Custas"},
        {29, "Ocorrências do Sacado"},
        {30, "Alteração de dados rejeitada"},
        {44, "Título pago com cheque devolvido"},
        {50, "Título pago com cheque pendente de compensação"},
    };
    QString texto;
    for (const auto &t : textos)
        if (t.codigo == codigo)
            texto = QString::fromUtf8(t.texto);
    return QStringLiteral("[%1] - ").arg(codigo, 2, 10, QLatin1Char('0')) + texto;
}

bool MovimentoDePagamento(LayoutRetornoGeral layout, const RegistroRetornoGeral &registro)
{
    switch (layout) {
    case LayoutRetornoGeral::Sicoob240:
    case LayoutRetornoGeral::Cnab240:
        return pagamento240(registro.movimento);
    case LayoutRetornoGeral::Bradesco400:
    case LayoutRetornoGeral::CrediSIS:
        return retorno400::Pagamento(registro.movimento);
    case LayoutRetornoGeral::BB1719:
    case LayoutRetornoGeral::CobrancaSimples:
        // a listing holds only its settled ("LQ") lines
        return true;
    }
    return false;
}

TituloRetorno TituloDoRegistro(LayoutRetornoGeral layout, const RegistroRetornoGeral &registro,
                               const QDate &dataDigitada)
{
    TituloRetorno t;
    t.linha = registro.linha;
    t.chave = registro.fatura;
    t.ocorrencia = registro.movimento;
    t.descricaoOcorrencia = registro.situacao;
    t.pagamento = MovimentoDePagamento(layout, registro);
    t.valorPago = registro.valor;
    t.juros = registro.juros;
    t.descontos = registro.descontos;
    t.tarifa = registro.tarifa;
    t.valorTitulo = registro.valorTitulo;
    t.dataCredito = registro.dataCredito.isValid() ? registro.dataCredito : dataDigitada;
    return t;
}
