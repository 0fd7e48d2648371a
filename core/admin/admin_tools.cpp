/*
 * Does the database work of the administrative tools as plain SQL on a connection lent by the
 * caller. The two deleting routines share one path: they open a transaction, ask RecusaPorConexoes
 * whether anybody else is attached, delete, and commit as the last step, so an early return or an
 * exception leaves the data as it was. The wipe takes its work from the three fixed lists, and the
 * generator repair uses only the last of them. MoveGerador stands apart, since it examines a text
 * and touches no database.
 */
#include "admin_tools.h"

#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/query_helpers.h"

#include <QRegularExpression>

namespace Administracao {

namespace {

// Takes the first column of the first row, or 0 when no row comes back. The two queries that use
// it do not depend on that fallback: RDB$DATABASE holds one row and COUNT(*) answers one.
long long inteiro(Connection &c, const QString &sql)
{
    Query q(&c);
    q.setSQL(sql);
    q.Open();
    return q.IsEmpty() ? 0 : dbvalue::toInt(q.rows().front().front());
}

void executar(Connection &c, const QString &sql)
{
    Query q(&c);
    q.setSQL(sql);
    q.ExecSQL();
}

// Calling an empty std::function throws std::bad_function_call, so it is tested first; the default
// callback of ZerarBanco is such an empty one.
void informar(const Andamento &andamento, const QString &status)
{
    if (andamento)
        andamento(status);
}

} // namespace

long long NumeroConexao(Connection &c)
{
    return inteiro(c, QStringLiteral("SELECT current_connection as usuarios FROM RDB$DATABASE"));
}

int OutrasConexoes(Connection &c)
{
    // Leaving out the own attachment makes a lone workstation count 0, and the flag test leaves
    // out the engine's internal attachments, which are not users.
    return int(inteiro(c, QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> "
                                         "CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0")));
}

QString RecusaPorConexoes(Connection &c)
{
    const int outras = OutrasConexoes(c);
    // Callers take an empty text as leave to go on, so a refusal must have some text.
    if (outras == 0)
        return {};
    return QStringLiteral("Existem %1 outra(s) conexão(ões) com o banco de dados.\r"
                          "Peça aos demais usuários que saiam do sistema e tente novamente.")
        .arg(outras);
}

const QStringList &TabelasZerar()
{
    // Built on the first call and then shared by reference. ZerarBanco deletes in this order and
    // joins the names straight into the SQL, so entries must be plain identifiers, and a new
    // detail table goes ahead of its master, as ficha_item does before ficha. cidade is absent
    // because one of its rows survives the wipe.
    static const QStringList t = {
        "ficha_item", "ficha", "agenda", "inventario", "romaneio", "bordero_item", "bordero", "cobrador",
        "receber_baixa", "receber_parcela", "receber", "pagar_baixa", "pagar_parcela", "pagar", "caixa",
        "os_servico", "os_produto", "os", "objeto", "producao_item", "producao", "rota_cidade", "rota",
        "regiao_cidade", "regiao", "nf_entrada_acumulador", "nf_entrada_item", "nf_entrada_escritura",
        "nf_entrada_federal", "nf_entrada", "nf_saida_acumulador", "nf_saida_item", "nf_saida_servico",
        "nf_saida_escritura", "nf_Saida_escritura_ipi", "nf_Saida_escritura_st", "nf_saida_federal", "nf_saida",
        "compra_item", "compra", "pedido_item", "pedido", "lote_cheque_item", "lote_cheque", "cheque",
        "produto_fornecedor", "fornecedor", "maquina_escritura", "maquina", "ecf_aliquota", "cte_documento", "cte",
        "ecf", "certificado", "cliente", "folha", "ponto", "dependente", "funcionario", "escolaridade", "funcao",
        "departamento", "produto_composto", "produto", "grupo", "subgrupo", "setor", "servico", "marca", "tecnico",
        "transportador", "mensagem", "comprador", "vendedor", "formapgto", "especie", "usuario_acesso", "usuario",
        "menu", "banco", "conta_corrente", "contabil"};
    return t;
}

const QStringList &GeradoresZerar()
{
    // gen_entrada, gen_maquina_ecf and gen_producao have no entry in GeradoresSincronizados, so a
    // wipe leaves them at 0; the others get a second value from their column.
    static const QStringList g = {
        "gen_bordero", "gen_caixa", "gen_cheque", "gen_cliente", "gen_compra", "gen_contabilidade", "gen_entrada",
        "gen_lancamento_ficha", "gen_maquina_ecf", "gen_os", "gen_pagar", "gen_pagar_baixa", "gen_pagar_fatura",
        "gen_pedido", "gen_producao", "gen_produto", "gen_receber", "gen_receber_baixa", "gen_receber_fatura",
        "gen_medida", "gen_transportador", "gen_fornecedor", "gen_cidade", "gen_plano_contas",
        "gen_plano_pagamento", "gen_responsavel", "gen_empresa", "gen_vendedor", "gen_especie",
        "gen_conta_movimento", "gen_aliquota", "gen_romaneio"};
    return g;
}

const std::vector<GeradorSincronizado> &GeradoresSincronizados()
{
    // Each entry reads table, column, generator, and the names do not follow from each other:
    // fatura of pagar_parcela feeds gen_pagar_fatura. Tables that the wipe keeps, such as empresa
    // and medida, belong here too, because their generators are also put to 0 and would otherwise
    // stay behind codes in use.
    static const std::vector<GeradorSincronizado> g = {
        {"romaneio", "romaneio", "gen_romaneio"},
        {"nf_saida", "numero", "gen_numero_saida"},
        {"nf_entrada", "numero", "gen_numero_entrada"},
        {"caixa", "numero", "gen_caixa"},
        {"cheque", "codigo", "gen_cheque"},
        {"cliente", "cliente", "gen_cliente"},
        {"compra", "compra", "gen_compra"},
        {"contabil", "lancamento", "gen_contabilidade"},
        {"os", "numero", "gen_os"},
        {"pagar", "pagar", "gen_pagar"},
        {"pagar_baixa", "numero", "gen_pagar_baixa"},
        {"pagar_parcela", "fatura", "gen_pagar_fatura"},
        {"pedido", "pedido", "gen_pedido"},
        {"produto", "produto", "gen_produto"},
        {"receber", "receber", "gen_receber"},
        {"bordero", "bordero", "gen_bordero"},
        {"receber_baixa", "numero", "gen_receber_baixa"},
        {"receber_parcela", "fatura", "gen_receber_fatura"},
        {"ficha_item", "lancamento", "gen_lancamento_ficha"},
        {"transportador", "transportador", "gen_transportador"},
        {"fornecedor", "fornecedor", "gen_fornecedor"},
        {"cidade", "cidade", "gen_cidade"},
        {"medida", "medida", "gen_medida"},
        {"plano_contas", "codigo", "gen_plano_contas"},
        {"formapgto", "formapgto", "gen_plano_pagamento"},
        {"responsavel", "responsavel", "gen_responsavel"},
        {"empresa", "empresa", "gen_empresa"},
        {"vendedor", "vendedor", "gen_vendedor"},
        {"especie", "especie", "gen_especie"},
        {"conta_corrente", "codigo", "gen_conta_movimento"},
        {"aliquota", "aliquota", "gen_aliquota"},
    };
    return g;
}

// Copies the text with every comment, literal and quoted name reduced to one blank, then searches
// the copy. A query that merely selects the string 'GEN_ID(' therefore answers false.
bool MoveGerador(const QString &sql)
{
    // the text without comments, string literals and quoted names
    QString codigo;
    codigo.reserve(sql.size());
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // The null character after the last position lets the two-character tests run without
        // reading past the end.
        const QChar seguinte = i + 1 < sql.size() ? sql.at(i + 1) : QChar();
        if (c == QLatin1Char('-') && seguinte == QLatin1Char('-')) {
            // Stops on the line break, which the outer loop then steps over; without one the
            // comment lasts to the end of the text.
            while (i < sql.size() && sql.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && seguinte == QLatin1Char('*')) {
            const qsizetype fim = sql.indexOf(QLatin1String("*/"), i + 2);
            i = fim < 0 ? sql.size() : fim + 1;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // up to the closing quote; a doubled quote inside is part of the text
            for (++i; i < sql.size(); ++i) {
                if (sql.at(i) != c)
                    continue;
                // In 'a''b' the quote at 2 has another at 3, so both are passed over and the
                // literal ends at 5.
                if (i + 1 < sql.size() && sql.at(i + 1) == c)
                    ++i;
                else
                    break;
            }
        } else {
            codigo.append(c);
            continue;
        }
        codigo.append(QLatin1Char(' '));
    }
    // a statement built at run time (EXECUTE STATEMENT, its text joined from
    // pieces or read from a table) may do anything: no reading vouches for it
    static const QRegularExpression gerador(
        QStringLiteral("\\bGEN_ID\\s*\\(|\\bNEXT\\s+VALUE\\s+FOR\\b|\\bEXECUTE\\s+STATEMENT\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // An underscore counts as a word character, so MY_GEN_ID( does not match, while gen_id ( does.
    return gerador.match(codigo).hasMatch();
}

QString ZerarBanco(Connection &c, const Andamento &andamento)
{
    TransactionScope tx(c);
    // Asked before the first deletion, so a refusal leaves the scope with nothing to undo.
    if (QString recusa = RecusaPorConexoes(c); !recusa.isEmpty())
        return recusa;
    for (const QString &tabela : TabelasZerar()) {
        informar(andamento, QStringLiteral("Limpando Tabela :") + tabela);
        executar(c, QStringLiteral("delete from ") + tabela);
    }
    // By now rota_cidade and regiao_cidade are empty. If city 1 exists, the loops below take
    // gen_cidade to 0 and then to 1.
    executar(c, QStringLiteral("delete from cidade where cidade <> 1"));
    // the generators follow the rows that are left; the engine applies
    // these statements with the transaction's commit
    for (const QString &gerador : GeradoresZerar())
        executar(c, QStringLiteral("set generator %1 to 0").arg(gerador));
    for (const GeradorSincronizado &g : GeradoresSincronizados()) {
        informar(andamento, QStringLiteral("Corrigindo Gerador :") + QLatin1String(g.gerador));
        // Has to come after the deletions, since it looks for the highest value among the rows
        // that remain.
        const long long ultimo = UltimoCodigo(c, QLatin1String(g.tabela), QLatin1String(g.coluna));
        executar(c, QStringLiteral("set generator %1 to %2").arg(QLatin1String(g.gerador)).arg(ultimo));
    }
    tx.commit();
    return {};
}

int CorrigirGeradores(Connection &c)
{
    int movidos = 0;
    for (const GeradorSincronizado &g : GeradoresSincronizados()) {
        const QString gerador = QLatin1String(g.gerador);
        // The same subtraction is made before and after the adjustment, so only a real change
        // counts: a next value going from 41 to 57 compares 40 with 56 and adds one, while 41 both
        // times adds nothing.
        const long long antes = ValorSeguinteGerador(c, gerador) - 1;
        AjustarGerador(c, QLatin1String(g.tabela), QLatin1String(g.coluna), gerador);
        if (ValorSeguinteGerador(c, gerador) - 1 != antes)
            ++movidos;
    }
    return movidos;
}

MovimentoExcluido ExcluirMovimento(Connection &c, int empresa, const QDate &inicio, const QDate &fim, QString *recusa)
{
    MovimentoExcluido r;
    // Checked before the transaction opens. Equal dates pass and mean a single day. On any refusal
    // the counts stay 0, so the caller must look at recusa to tell it from a period without
    // movement.
    if (!inicio.isValid() || !fim.isValid() || fim < inicio) {
        if (recusa)
            *recusa = QStringLiteral("Informe um período válido (a data final não pode ser anterior à inicial) !");
        return r;
    }
    TransactionScope tx(c);
    if (QString motivo = RecusaPorConexoes(c); !motivo.isEmpty()) {
        if (recusa)
            *recusa = motivo;
        return r;
    }
    // Binds the same three parameters for every deletion, so each statement given to it names
    // :EMPRESA, :INICIO and :FINAL. It answers the number of rows removed.
    auto apagar = [&](const QString &sql) {
        Query q(&c);
        q.setSQL(sql);
        q.setParam(QStringLiteral("EMPRESA"), empresa);
        q.setParam(QStringLiteral("INICIO"), inicio);
        q.setParam(QStringLiteral("FINAL"), fim);
        return q.ExecSQL();
    };
    r.caixa = apagar(QStringLiteral("delete from caixa where empresa = :EMPRESA and data between :INICIO and :FINAL"));
    r.romaneios = apagar(
        QStringLiteral("delete from romaneio where empresa = :EMPRESA and lancto_data between :INICIO and :FINAL"));
    // the children by the key of their parents, in the same statement, so
    // that another company's rows with the same numbers are never reached
    apagar(QStringLiteral("delete from pedido_item i where i.empresa = :EMPRESA and exists (select 1 from pedido p "
                          "where p.empresa = i.empresa and p.pedido = i.pedido and p.emissao between :INICIO and :FINAL)"));
    // Must follow the deletion of the items, which finds them through the emissao of these orders.
    // Only the orders are counted in the result.
    r.pedidos = apagar(QStringLiteral("delete from pedido where empresa = :EMPRESA and emissao between :INICIO and :FINAL"));
    const QString receberDoPeriodo =
        QStringLiteral("select r.receber from receber r where r.empresa = :EMPRESA and r.emissao between :INICIO and :FINAL");
    // Works from the settlements up: they are reached through the instalments, and those through
    // the receivables, so removing a parent first would leave its children unfound.
    apagar(QStringLiteral("delete from receber_baixa where fatura in (select p.fatura from receber_parcela p where "
                          "p.receber in (") + receberDoPeriodo + QStringLiteral("))"));
    apagar(QStringLiteral("delete from receber_parcela where receber in (") + receberDoPeriodo + QStringLiteral(")"));
    r.receber = apagar(QStringLiteral("delete from receber where empresa = :EMPRESA and emissao between :INICIO and :FINAL"));
    tx.commit();
    // Clears a text left from an earlier call, so that empty means done.
    if (recusa)
        recusa->clear();
    return r;
}

} // namespace Administracao
