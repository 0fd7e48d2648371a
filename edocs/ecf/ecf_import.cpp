#include "ecf_import.h"

#include "ecf_day_invoice.h"

#include "accounting/journal.h"
#include "registers/tax_set_lookup.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/query_helpers.h"

#include <QTime>

#include <map>
#include <set>

namespace {

QString L(const char *s) { return QString::fromUtf8(s); }
QVariant dec(const Decimal &v) { return QVariant::fromValue(v); }

// a text written with ? markers, as the query takes it (:P0, :P1, ...)
QString marcado(const char *sql)
{
    QString texto = QString::fromLatin1(sql);
    QString saida;
    int n = 0;
    for (const QChar ch : texto)
        saida += ch == QLatin1Char('?') ? QStringLiteral(":P%1").arg(n++) : QString(ch);
    return saida;
}

std::unique_ptr<Query> abrir(Connection &c, const char *sql, const QVariantList &valores)
{
    auto q = std::make_unique<Query>(&c);
    q->setSQL(marcado(sql));
    for (int i = 0; i < valores.size(); ++i)
        q->setParam(i, valores[i]);
    q->Open();
    return q;
}

void executar(Connection &c, const char *sql, const QVariantList &valores)
{
    Query q(&c);
    q.setSQL(QString::fromLatin1(sql));
    q.ExecSQL(std::vector<QVariant>(valores.begin(), valores.end()));
}

int inteiro(const Query &q, const char *campo, int linha = 0)
{
    return int(dbvalue::toInt(q.value(QString::fromLatin1(campo), linha)));
}

QString texto(const Query &q, const char *campo, int linha = 0)
{
    return dbvalue::toString(q.value(QString::fromLatin1(campo), linha)).trimmed();
}

const char *kSqlTabela = "SELECT TAB.CODIGO, ALQ.ST, ALQ.ICMS, ALQ.BASE_CALCULO, ALQ.SUBSTITUICAO, ALQ.ISENTO, "
                         "ALQ.DESCRICAO FROM ECF_ALIQUOTA TAB JOIN ALIQUOTA ALQ ON ALQ.ALIQUOTA = TAB.CODIGO "
                         "WHERE TAB.EMPRESA = ? AND TAB.ECF = ? AND TAB.ALIQUOTA = ?";

// the printer's rate map, read once: device code → rate row
std::map<QString, AliquotaMapeada> mapaAliquotas(Connection &c, int empresa, int ecf)
{
    auto q = abrir(c,
                   "SELECT TAB.ALIQUOTA AS DISPOSITIVO, TAB.CODIGO, ALQ.ST, ALQ.ICMS, ALQ.BASE_CALCULO, "
                   "ALQ.SUBSTITUICAO, ALQ.ISENTO, ALQ.DESCRICAO FROM ECF_ALIQUOTA TAB "
                   "JOIN ALIQUOTA ALQ ON ALQ.ALIQUOTA = TAB.CODIGO WHERE TAB.EMPRESA = ? AND TAB.ECF = ?",
                   {empresa, ecf});
    std::map<QString, AliquotaMapeada> m;
    for (int r = 0; r < q->RecordCount(); ++r) {
        AliquotaMapeada a;
        a.codigo = inteiro(*q, "CODIGO", r);
        a.st = inteiro(*q, "ST", r);
        a.icms = dbvalue::toDecimal(q->value(QStringLiteral("ICMS"), r));
        a.baseCalculo = texto(*q, "BASE_CALCULO", r).startsWith(QLatin1Char('S'));
        a.substituicao = texto(*q, "SUBSTITUICAO", r).startsWith(QLatin1Char('S'));
        a.isento = texto(*q, "ISENTO", r).startsWith(QLatin1Char('S'));
        a.descricao = texto(*q, "DESCRICAO", r);
        // the device code as the device prints it, 4 characters
        m[dbvalue::toString(q->value(QStringLiteral("DISPOSITIVO"), r)).leftJustified(4, QLatin1Char(' ')).left(4)] = a;
    }
    return m;
}

// the printer's row as the import reads it
struct Impressora {
    int transacao = 0, cliente = 0, modelo = 0;
    bool contabilizar = false;
    int contaDebito = 0, contaCredito = 0;
    Decimal gt;
};

std::optional<Impressora> lerImpressora(Connection &c, int empresa, int ecf)
{
    auto q = abrir(c,
                   "SELECT TRANSACAO, CLIENTE, MODELO, CONTABILIZAR, CONTA_DEBITO, CONTA_CREDITO, GT FROM ECF "
                   "WHERE EMPRESA = ? AND ECF = ?",
                   {empresa, ecf});
    if (q->IsEmpty())
        return std::nullopt;
    Impressora i;
    i.transacao = inteiro(*q, "TRANSACAO");
    i.cliente = inteiro(*q, "CLIENTE");
    i.modelo = inteiro(*q, "MODELO");
    i.contabilizar = texto(*q, "CONTABILIZAR") == QLatin1String("S");
    i.contaDebito = inteiro(*q, "CONTA_DEBITO");
    i.contaCredito = inteiro(*q, "CONTA_CREDITO");
    i.gt = dbvalue::toDecimal(q->value(QStringLiteral("GT")));
    return i;
}

// the device code a totaliser's field is looked up by; "2500" and any
// other rate in hundredths as well as the three situations
QString codigoTotalizador(const QString &situacao)
{
    const QString s = situacao.leftJustified(4, QLatin1Char(' ')).left(4);
    const QString padrao = CodigoDispositivo(s);
    if (!padrao.isEmpty())
        return padrao;
    bool numero = false;
    s.toInt(&numero);
    return numero ? s : QString();
}

// The earlier import of the printer's month, removed whole: its
// reductions with their fiscal and item rows, the day invoices with every
// row of theirs, their postings. Answers the grand total the printer had
// before the earliest of those reductions (none when there was none).
std::optional<Decimal> excluirImportacao(Connection &c, int empresa, int ecf, const QDate &de, const QDate &ate)
{
    auto q = abrir(c,
                   "SELECT LANCAMENTO, NUMERO_SAIDA, NUMERO_CONTABILIDADE, GT_ANTERIOR FROM MAQUINA WHERE EMPRESA = ? "
                   "AND ECF = ? AND DATA BETWEEN ? AND ? ORDER BY DATA, LANCAMENTO",
                   {empresa, ecf, de, ate});
    std::optional<Decimal> gt;
    for (int r = 0; r < q->RecordCount(); ++r) {
        const int lancamento = inteiro(*q, "LANCAMENTO", r);
        const int nota = inteiro(*q, "NUMERO_SAIDA", r);
        const int contabil = inteiro(*q, "NUMERO_CONTABILIDADE", r);
        if (!gt && nota > 0 && !dbvalue::isNull(q->value(QStringLiteral("GT_ANTERIOR"), r)))
            gt = dbvalue::toDecimal(q->value(QStringLiteral("GT_ANTERIOR"), r));
        executar(c, "DELETE FROM MAQUINA_ESCRITURA WHERE EMPRESA = ? AND LANCAMENTO = ?", {empresa, lancamento});
        executar(c, "DELETE FROM MAQUINA_ITEM WHERE EMPRESA = ? AND LANCAMENTO = ?", {empresa, lancamento});
        // only the invoice rows a reduction wrote (they carry its counter)
        if (nota > 0 && !abrir(c, "SELECT 1 FROM NF_SAIDA WHERE EMPRESA = ? AND NUMERO = ? AND LANCAMENTO_ECF IS NOT NULL",
                               {empresa, nota})
                             ->IsEmpty()) {
            for (const char *sql : {"DELETE FROM NF_SAIDA_ITEM WHERE EMPRESA = ? AND NUMERO = ?",
                                    "DELETE FROM NF_SAIDA_ESCRITURA WHERE EMPRESA = ? AND NUMERO = ?",
                                    "DELETE FROM NF_SAIDA_FEDERAL WHERE EMPRESA = ? AND NUMERO = ?",
                                    "DELETE FROM NF_SAIDA_ACUMULADOR WHERE EMPRESA = ? AND NUMERO = ?",
                                    "DELETE FROM NF_SAIDA WHERE EMPRESA = ? AND NUMERO = ?"})
                executar(c, sql, {empresa, nota});
        }
        if (contabil > 0)
            ExcluirLancamentoContabil(c, empresa, contabil);
        executar(c, "DELETE FROM MAQUINA WHERE EMPRESA = ? AND LANCAMENTO = ?", {empresa, lancamento});
    }
    return gt;
}

// the product of a movement code: by bar code, else by number
class Produtos
{
public:
    Produtos(Connection &c, int empresa) : empresa_(empresa), porBarras_(&c), porNumero_(&c)
    {
        porBarras_.setSQL(marcado("SELECT FIRST 1 PRODUTO FROM PRODUTO WHERE EMPRESA = ? AND CODIGOBARRAS = ? "
                                  "ORDER BY PRODUTO"));
        porNumero_.setSQL(marcado("SELECT PRODUTO, DESCRICAO, GRUPO_TRIBUTACAO FROM PRODUTO "
                                  "WHERE EMPRESA = ? AND PRODUTO = ?"));
    }

    struct Produto {
        int produto = 0, grupo = 0;
        QString descricao;
    };

    int porBarras(const QString &codigo)
    {
        porBarras_.Close();
        porBarras_.setParam(0, empresa_);
        porBarras_.setParam(1, codigo);
        porBarras_.Open();
        return porBarras_.IsEmpty() ? 0 : inteiro(porBarras_, "PRODUTO");
    }

    std::optional<Produto> porNumero(long long numero)
    {
        if (numero <= 0 || numero > 2147483647LL)
            return std::nullopt;
        porNumero_.Close();
        porNumero_.setParam(0, empresa_);
        porNumero_.setParam(1, int(numero));
        porNumero_.Open();
        if (porNumero_.IsEmpty())
            return std::nullopt;
        return Produto{inteiro(porNumero_, "PRODUTO"), inteiro(porNumero_, "GRUPO_TRIBUTACAO"),
                       texto(porNumero_, "DESCRICAO")};
    }

    // the product of a 60D code, cached for the import
    std::optional<Produto> doCodigo(const QString &codigo, bool codigoBarras)
    {
        auto it = cache_.find(codigo);
        if (it != cache_.end())
            return it->second;
        std::optional<Produto> p;
        const int barras = codigoBarras ? porBarras(codigo) : 0;
        if (barras > 0) {
            p = porNumero(barras);
        } else {
            bool ok = false;
            const long long n = codigo.toLongLong(&ok);
            if (ok)
                p = porNumero(n);
        }
        cache_.emplace(codigo, p);
        return p;
    }

private:
    int empresa_;
    Query porBarras_, porNumero_;
    std::map<QString, std::optional<Produto>> cache_;
};

// a product of the period's list, written as the product register does
void incluirProduto(Connection &c, int empresa, int produto, const QString &codigoBarras, const QString &descricao)
{
    executar(c,
             "INSERT INTO PRODUTO (EMPRESA, PRODUTO, CODIGOBARRAS, GENERO, TIPO_PRODUTO, GRUPO_TRIBUTACAO, ATIVO, "
             "REFERENCIA, MARCA, DESCRICAO, MEDIDA, EMBALAGEM, GRUPO, SETOR, SUBGRUPO, TABELA, ESTOQUE, PRECO_COMPRA, "
             "PRECO_CUSTO, MARGEM_LUCRO, PRECO_VENDA, PESO_BRUTO, PESO_LIQUIDO, ESTOQUE_MINIMO, COMISSAO, BONIFICACAO, "
             "DESCONTO_MAXIMO, PRECO_CONSUMIDOR) VALUES (?, ?, ?, 1, 1, 1, 'S', '', 1, ?, 1, '1X1', 1, 1, 1, 'N', 0, 0, "
             "0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
             {empresa, produto, codigoBarras.isEmpty() ? QVariant() : QVariant(codigoBarras), descricao.left(200)});
}

// VerificarProduto: the products of the period's list missing in the register
void verificarProdutos(Connection &c, const ParametrosImportacaoECF &p, const MovimentoECF &m, Produtos &produtos,
                       ResumoImportacaoECF &resumo)
{
    bool geradorAjustado = false;
    const auto novoNumero = [&] {
        if (!geradorAjustado) {
            // raised to the highest number of all companies, never moved back
            AjustarGerador(c, QStringLiteral("PRODUTO"), QStringLiteral("PRODUTO"), QStringLiteral("GEN_PRODUTO"));
            geradorAjustado = true;
        }
        return int(ProximoValorGerador(c, QStringLiteral("GEN_PRODUTO")));
    };
    std::set<QString> vistos;
    for (const Produto75 &r : m.cadastro) {
        const QString codigo = r.codigo.trimmed();
        if (codigo.isEmpty() || !vistos.insert(codigo).second)
            continue;
        const QString descricao = r.descricao.isEmpty() ? codigo : r.descricao;
        if (p.codigoBarras) {
            // a bar code of 14 characters with a leading zero is the EAN-13 it pads
            QString barras = codigo;
            if (barras.size() > 13 && barras.startsWith(QLatin1Char('0')))
                barras = barras.mid(barras.size() - 13);
            if (barras.size() > 13) {
                resumo.avisos << L("Código de barras maior que 13 caracteres: ") + codigo;
                continue;
            }
            if (produtos.porBarras(barras) > 0)
                continue;
            incluirProduto(c, p.empresa, novoNumero(), barras, descricao);
            ++resumo.produtosIncluidos;
            continue;
        }
        bool numerico = false;
        const long long numero = codigo.toLongLong(&numerico);
        if (numerico && produtos.porNumero(numero))
            continue;
        if (!numerico || numero <= 0 || numero > 2147483647LL) {
            resumo.avisos << L("Produto não localizado !!!\r") + codigo;
            continue;
        }
        // free in this company: the product takes its own number, and the
        // generator is moved past it (never back)
        if (!geradorAjustado) {
            AjustarGerador(c, QStringLiteral("PRODUTO"), QStringLiteral("PRODUTO"), QStringLiteral("GEN_PRODUTO"));
            geradorAjustado = true;
        }
        const long long atual = ValorSeguinteGerador(c, QStringLiteral("GEN_PRODUTO")) - 1;
        if (numero > atual)
            abrir(c, "SELECT GEN_ID(GEN_PRODUTO, CAST(? AS BIGINT)) FROM RDB$DATABASE", {numero - atual});
        incluirProduto(c, p.empresa, int(numero), QString(), descricao);
        ++resumo.produtosIncluidos;
    }
}

QString texto2(const Decimal &v) { return v.roundHalfEven(2).toString(2, QLatin1Char(',')); }
QString texto3(const Decimal &v) { return v.roundHalfEven(3).toString(3, QLatin1Char(',')); }

} // namespace

ImportacaoECFRecusada::ImportacaoECFRecusada(QStringList mensagens)
    : std::runtime_error(mensagens.join(QLatin1Char('\n')).toStdString()), mensagens_(std::move(mensagens))
{
}

const std::vector<AliquotaObrigatoriaECF> &AliquotasObrigatoriasECF()
{
    static const std::vector<AliquotaObrigatoriaECF> v = {
        {"FF  ", "Aliquota FF(Substituição Tributária) não programada !!!"},
        {"II  ", "Aliquota II(Isento) não programada !!!"},
        {"NN  ", "Aliquota NN(Não tributada) não programada !!!"},
        {"1200", "Aliquota 12% ICMS não programada !!!"},
        {"1700", "Aliquota 17% ICMS não programada !!!"},
        {"2500", "Aliquota 25% ICMS não programada !!!"}};
    return v;
}

QStringList ValidarAliquotaECF(Connection &c, int empresa, int ecf)
{
    for (const AliquotaObrigatoriaECF &a : AliquotasObrigatoriasECF()) {
        auto q = abrir(c, kSqlTabela, {empresa, ecf, QString::fromLatin1(a.codigo)});
        if (q->IsEmpty())
            return {L(a.aviso), L("Faça o cadastro das aliquotas que não foram programadas !!!")};
    }
    return {};
}

ResumoImportacaoECF ImportarMovimentoECF(Connection &c, const ParametrosImportacaoECF &p, const MovimentoECF &m)
{
    const QDate de(p.ano, p.mes, 1);
    if (!de.isValid())
        throw ImportacaoECFRecusada({L("Informe o mês e o ano da importação !!!")});
    const QDate ate = de.addMonths(1).addDays(-1);

    // what the import needs of the printer, checked before anything is written
    const std::optional<Impressora> lida = lerImpressora(c, p.empresa, p.ecf);
    if (!lida)
        throw ImportacaoECFRecusada({L("Máquina não localizada !!!")});
    if (const QStringList faltam = ValidarAliquotaECF(c, p.empresa, p.ecf); !faltam.isEmpty())
        throw ImportacaoECFRecusada(faltam);
    if (lida->cliente <= 0)
        throw ImportacaoECFRecusada({L("Informe o cliente da máquina para as notas fiscais do dia !!!")});
    if (lida->contabilizar && (lida->contaDebito <= 0 || lida->contaCredito <= 0))
        throw ImportacaoECFRecusada({L("Informe as contas de débito e crédito da máquina para contabilizar !!!")});
    const std::map<QString, AliquotaMapeada> aliquotas = mapaAliquotas(c, p.empresa, p.ecf);
    {
        // every totaliser of the month must name a rate the printer maps
        QStringList faltam;
        for (const Totalizador60A &a : m.totalizadores) {
            if (a.data < de || a.data > ate || a.situacao == QLatin1String("CANC"))
                continue;
            const QString codigo = codigoTotalizador(a.situacao);
            if (codigo.isEmpty() || !aliquotas.count(codigo)) {
                const QString aviso = L("Aliquota ") + a.situacao.trimmed() + L(" não programada !!!");
                if (!faltam.contains(aviso))
                    faltam << aviso;
            }
        }
        if (!faltam.isEmpty())
            throw ImportacaoECFRecusada(faltam << L("Faça o cadastro das aliquotas que não foram programadas !!!"));
    }
    const MapaAliquotasECF mapa = [&aliquotas](const QString &codigo) -> std::optional<AliquotaMapeada> {
        const auto it = aliquotas.find(codigo);
        return it == aliquotas.end() ? std::nullopt : std::optional<AliquotaMapeada>(it->second);
    };

    return RepetirEmConflito(c, [&] {
        ResumoImportacaoECF resumo;
        TransactionScope tx(c);
        Impressora impressora = *lerImpressora(c, p.empresa, p.ecf);
        if (const std::optional<Decimal> gt = excluirImportacao(c, p.empresa, p.ecf, de, ate)) {
            // the grand total goes back to where the earlier import found it
            impressora.gt = *gt;
            executar(c, "UPDATE ECF SET GT = ? WHERE EMPRESA = ? AND ECF = ?", {dec(*gt), p.empresa, p.ecf});
        }
        Produtos produtos(c, p.empresa);
        verificarProdutos(c, p, m, produtos, resumo);
        // entries numbered before the generator took over are never drawn again
        AjustarGerador(c, QStringLiteral("MAQUINA"), QStringLiteral("LANCAMENTO"), QStringLiteral("GEN_MAQUINA_ECF"));

        const QString uf = EstadosDaSaida(c, p.empresa, 0).origem;
        std::map<int, std::optional<TributacaoItem>> tributacoes; // by tax group
        NotaDiaECF nota(c);
        Query reducao(&c);
        reducao.setSQL(QStringLiteral(
            "INSERT INTO MAQUINA (EMPRESA, LANCAMENTO, NUMERO_SAIDA, NUMERO_CONTABILIDADE, DATA, ECF, MODELO, "
            "REDUCAO_Z, REINICIO, GT_ANTERIOR, GT_ATUAL, PRIMEIRO_CUPOM, ULTIMO_CUPOM, VENDA_BRUTA, SERVICOS, "
            "CANCELAMENTOS, DESCONTOS, VENDA_LIQUIDA, LCT_USUARIO, LCT_TERMINAL, LCT_DATA, LCT_HORA) "
            "VALUES (?, ?, ?, ?, ?, ?, 4, ?, ?, ?, ?, ?, ?, ?, 0, ?, 0, ?, ?, ?, ?, ?)"));
        Query escrita(&c);
        escrita.setSQL(QStringLiteral(
            "INSERT INTO MAQUINA_ESCRITURA (EMPRESA, LANCAMENTO, ITEM, CST_ICMS, CFOP, VALOR_CONTABIL, BASE_CALCULO, "
            "ALIQUOTA, ALIQUOTA_ICMS, ICMS, ISENTAS, OUTRAS, VLRPIS, VLRCOFINS, TOTAL_REGISTRADO) "
            "VALUES (?, ?, ?, 0, 5102, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?)"));

        for (QDate dia = de; dia <= ate; dia = dia.addDays(1)) {
            const Reducao60M *z = m.reducaoDoDia(dia);
            if (!z)
                continue;
            if (p.aoProcessarDia)
                p.aoProcessarDia(dia);
            ++resumo.reducoes;
            const Decimal gtAnterior = impressora.gt;
            const Decimal gtAtual = gtAnterior + z->vendaBruta;
            const QString crz = QString::number(z->crz);

            int lancamentoContabil = 0;
            if (impressora.contabilizar) {
                lancamentoContabil = InserirContabil(c, p.empresa, QStringLiteral("S"), dia,
                                                     QStringLiteral("ECF %1 Z %2").arg(p.ecf).arg(crz),
                                                     impressora.contaDebito, impressora.contaCredito,
                                                     QStringLiteral("REDUCAO Z ") + crz, z->vendaBruta.roundHalfEven(2));
                ++resumo.contabeis;
            }

            CabecalhoNotaECF h;
            h.empresa = p.empresa;
            h.transacao = impressora.transacao;
            h.cliente = impressora.cliente;
            h.modelo = impressora.modelo;
            h.dia = dia;
            h.cooInicial = z->cooInicial;
            h.cooFinal = z->cooFinal;
            h.crz = z->crz;
            h.lancamentoContabil = lancamentoContabil;
            h.usuario = p.usuario;
            h.terminal = p.terminal;
            const int numeroNota = nota.GerarNF(h);

            // the reduction, numbered as the entry form numbers it
            const std::vector<const Totalizador60A *> totalizadores = m.totalizadoresDoDia(*z);
            Decimal cancelamentos;
            for (const Totalizador60A *a : totalizadores)
                if (a->situacao == QLatin1String("CANC"))
                    cancelamentos = a->valor;
            const int lancamento = int(ProximoValorGerador(c, QStringLiteral("GEN_MAQUINA_ECF")));
            reducao.ExecSQL({p.empresa, lancamento, numeroNota, lancamentoContabil ? QVariant(lancamentoContabil) : QVariant(0),
                             dia, p.ecf, z->crz, z->cro, dec(gtAnterior), dec(gtAtual), z->cooInicial, z->cooFinal,
                             dec(z->vendaBruta), dec(cancelamentos), dec(z->grandeTotal), p.usuario.left(30),
                             p.terminal.left(30), QDate::currentDate(),
                             QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))});
            int item = 0;
            for (const Totalizador60A *a : totalizadores) {
                if (a->situacao == QLatin1String("CANC"))
                    continue;
                const AliquotaMapeada &r = aliquotas.at(codigoTotalizador(a->situacao));
                Decimal base, icms, isentas, outras;
                if (r.baseCalculo) {
                    base = a->valor;
                    icms = (r.icms * a->valor).divide(Decimal(100), 4, Decimal::Rounding::HalfEven);
                }
                if (r.isento)
                    isentas = a->valor;
                if (r.substituicao)
                    outras = a->valor;
                escrita.ExecSQL({p.empresa, lancamento, ++item, dec(a->valor), dec(base), r.codigo, dec(r.icms),
                                 dec(icms), dec(isentas), dec(outras), dec(a->valor)});
                ++resumo.fiscais;
            }

            // the day's invoice items
            std::vector<ItemNotaECF> itens;
            for (const Produto60D *d : m.produtosDoDia(dia)) {
                const std::optional<Produtos::Produto> produto = produtos.doCodigo(d->codigo, p.codigoBarras);
                if (!produto) {
                    resumo.avisos << L("Produto não localizado !!!\r") + d->codigo;
                    continue;
                }
                ++resumo.produtos;
                auto t = tributacoes.find(produto->grupo);
                if (t == tributacoes.end())
                    t = tributacoes
                            .emplace(produto->grupo,
                                     BuscarTributacao(c, p.empresa, impressora.transacao, produto->grupo, uf, uf))
                            .first;
                if (!t->second) {
                    resumo.avisos << L("Tributação Sem Cadastro !!!\rTransação :") +
                                         QString::number(impressora.transacao) + L("\rGrupo de Tributação : ") +
                                         QString::number(produto->grupo) + L("\rProduto : ") + d->codigo +
                                         L("\rValor R$ :") + texto2(d->valor) + L("\rQuantidade :") +
                                         texto3(d->quantidade) + L("\r\rOrigem  : ") + uf + L("\rDestino : ") + uf;
                    continue;
                }
                QString aviso;
                std::optional<ItemNotaECF> i = CalcularItemECF(*d, *t->second, mapa, aviso);
                if (!aviso.isEmpty())
                    resumo.avisos << aviso;
                if (!i)
                    continue;
                i->produto = produto->produto;
                i->acumuladores = nota.Acumuladores(*t->second);
                nota.ImportarProduto(p.empresa, numeroNota, int(itens.size()) + 1, *i);
                itens.push_back(std::move(*i));
            }
            nota.GerarEscrituracao(p.empresa, numeroNota, itens);

            // the printer's counters after a day of sales
            if (z->vendaBruta.sign() > 0) {
                executar(c, "UPDATE ECF SET REDUCAO_Z = ?, GT = ?, DATAZ = ? WHERE EMPRESA = ? AND ECF = ?",
                         {z->crz, dec(gtAtual), dia, p.empresa, p.ecf});
                impressora.gt = gtAtual;
            }
        }
        tx.commit();
        return resumo;
    });
}
