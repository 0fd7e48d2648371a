/*
 * Turns the company's Firebird data into two SQLite files for the Android sales app. Readers load
 * the company, its salespeople and the installation's defaults into plain structs, which the
 * generators take. GerarVendaAndroid builds a new file with empty sales tables and one config row;
 * GerarDatabaseAndroid refills the lookup tables of a file that may already exist. Both write
 * through ArquivoSqlite, which owns the connection and its transaction, and Insercao, which binds
 * rows by column position. Each commits once at its end, so an exception before that rolls the
 * work back when ArquivoSqlite is destroyed.
 */
#include "android_databases.h"

#include "android_files.h"

#include "core/config/deployment.h"
#include "core/config/password_hash.h"
#include "core/data/named_statement.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

using namespace sql_nomeado;

namespace
{

// a text the SQL of a create statement carries as a default: quoted, the
// quote doubled, nothing but printable characters
QString literalSqlite(const QString &valor)
{
    // SQLite takes no bound parameters in a column default, so the value has to become part of the
    // statement's text. Example: a'b comes out as 'a''b', and an empty value as ''.
    QString t;
    for (const QChar c : valor)
        if (c.isPrint())
            t += c;
    // Only the quotes of the value itself are doubled; the enclosing pair is added afterwards. The
    // other way round, the enclosing quotes would be doubled too and the literal would break.
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// One QSQLITE connection of its own on one file, closed and removed with
// the object.
class ArquivoSqlite
{
public:
    // Opens the file, which SQLite creates when it does not exist, under a connection name of its
    // own. Throws ErroSqliteAndroid when the driver is missing or the file does not open.
    explicit ArquivoSqlite(const QString &caminho)
    {
        // Qt keeps connections in a register by name, and adding a name twice replaces the earlier
        // connection. The counter gives each object its own name; being atomic, it does so across
        // threads as well. Relaxed order is enough, since only the number matters.
        static QAtomicInt contador;
        nome_ = QStringLiteral("ANDROID_SQLITE_%1").arg(contador.fetchAndAddRelaxed(1));
        if (!SqliteDisponivel())
            throw ErroSqliteAndroid(
                "O driver SQLite do Qt (QSQLITE) não está instalado: os arquivos do Android não podem ser gerados.");
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome_);
        db.setDatabaseName(caminho);
        if (!db.open())
            falhar(QStringLiteral("Não foi possível abrir o arquivo %1").arg(caminho), db.lastError());
        android::ArquivoDoDono(caminho);
    }
    // Undoes a transaction that was started but not confirmed, then closes and unregisters the
    // connection. This is what makes an exception in the middle of a generator leave no
    // half-written tables.
    ~ArquivoSqlite()
    {
        {
            // The inner block ends the life of this handle before removeDatabase; Qt warns that
            // the connection is still in use when a QSqlDatabase copy is alive at that point. For
            // the same reason an Insercao must be destroyed before its ArquivoSqlite. The false
            // argument keeps Qt from reopening a closed connection here.
            QSqlDatabase db = QSqlDatabase::database(nome_, false);
            if (db.isOpen()) {
                if (emTransacao_)
                    db.rollback();
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(nome_);
    }
    // A copy would share nome_, and the first of the two to be destroyed would close the
    // connection under the other.
    ArquivoSqlite(const ArquivoSqlite &) = delete;
    ArquivoSqlite &operator=(const ArquivoSqlite &) = delete;

    // The handle is looked up by name on each call instead of being held as a member, because a
    // member would still be alive when the destructor calls removeDatabase.
    QSqlDatabase db() const { return QSqlDatabase::database(nome_, false); }
    // Builds the one error type of the SQLite side: the sentence given, followed by the driver's
    // text in parentheses when there is one. Static, so that Insercao can use it too; being
    // noreturn, it lets callers go on without an else.
    [[noreturn]] static void falhar(const QString &oQue, const QSqlError &erro)
    {
        QString t = oQue;
        const QString detalhe = erro.text().trimmed();
        if (!detalhe.isEmpty())
            t += QStringLiteral(" (") + detalhe + QLatin1Char(')');
        throw ErroSqliteAndroid(t.toStdString());
    }
    // For statements without parameters or result rows, such as create table and delete. Rows are
    // written through Insercao instead, which prepares once and binds.
    void executar(const QString &sql)
    {
        QSqlQuery q(db());
        if (!q.exec(sql))
            falhar(QStringLiteral("Falha no arquivo SQLite"), q.lastError());
    }
    void iniciar()
    {
        if (!db().transaction())
            falhar(QStringLiteral("Não foi possível abrir a transação do arquivo SQLite"), db().lastError());
        // Set only after the transaction has really started, so the destructor does not roll back
        // one that never began.
        emTransacao_ = true;
    }
    void confirmar()
    {
        if (!db().commit())
            falhar(QStringLiteral("Não foi possível gravar o arquivo SQLite"), db().lastError());
        // Reached only when the commit succeeded. After a failed commit the flag stays true and
        // the destructor rolls back.
        emTransacao_ = false;
    }
    // The comparison with sqlite_master is case-sensitive, so the name must be spelled as in the
    // create statement. A query that fails also answers false; the create table that follows then
    // reports the trouble.
    bool temTabela(const QString &tabela)
    {
        QSqlQuery q(db());
        q.prepare(QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = ?"));
        q.addBindValue(tabela);
        return q.exec() && q.next() && q.value(0).toInt() > 0;
    }

private:
    QString nome_;
    bool emTransacao_ = false;
};

// a prepared insert of a table's columns by position
class Insercao
{
public:
    // Prepares the statement once for many rows: table grupo with columns codigo and descricao
    // gives "insert into grupo (codigo,descricao) values (?,?)". SQLite checks the table and
    // column names while preparing, so the table must exist by then. The names go into the text as
    // they are and come from constants in this code.
    Insercao(ArquivoSqlite &arquivo, const QString &tabela, const QStringList &colunas) : q_(arquivo.db())
    {
        QStringList marcas;
        for (int i = 0; i < colunas.size(); ++i)
            marcas << QStringLiteral("?");
        q_.setForwardOnly(true);
        if (!q_.prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(tabela, colunas.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')))))
            ArquivoSqlite::falhar(QStringLiteral("Falha ao preparar a tabela %1").arg(tabela), q_.lastError());
        tabela_ = tabela;
    }
    // The values must come in the order of the column list given to the constructor, one for each
    // column. Nothing here matches them by name, so a column added to one list must be added at
    // the same place in the other.
    void gravar(const QVariantList &valores)
    {
        for (int i = 0; i < valores.size(); ++i)
            q_.bindValue(i, valores.at(i));
        if (!q_.exec())
            ArquivoSqlite::falhar(QStringLiteral("Falha ao gravar na tabela %1").arg(tabela_), q_.lastError());
    }

private:
    QSqlQuery q_;
    QString tabela_;
};

// the column of a Firebird row by name, read once per select
class Colunas
{
public:
    // Holds only a reference to the query, which must outlive this object; the callers declare it
    // right after the query in the same scope.
    explicit Colunas(const Query &q) : q_(q) {}
    const QVariant &operator()(int linha, const char *coluna)
    {
        // The first use of a name asks the query for its index and stores it; later rows find it
        // in the map. The column must be one the select yields, under its alias where it has one,
        // and linha must be below RecordCount().
        auto it = indices_.find(coluna);
        if (it == indices_.end())
            it = indices_.emplace(coluna, q_.fieldIndex(QString::fromLatin1(coluna))).first;
        return q_.rows()[size_t(linha)][size_t(it->second)];
    }
    QString t(int linha, const char *coluna) { return dbvalue::toString((*this)(linha, coluna)); }
    // a text column as the app reads it: null stays null
    QVariant tn(int linha, const char *coluna)
    {
        // The null is a typed one, a QVariant of QString without a value, which Qt binds as SQL
        // NULL. Binding NULL is not the same as leaving the column out of the insert, where the
        // column's default would apply.
        const QVariant &v = (*this)(linha, coluna);
        return dbvalue::isNull(v) ? QVariant(QMetaType::fromType<QString>()) : QVariant(dbvalue::toString(v));
    }
    qlonglong i(int linha, const char *coluna) { return dbvalue::toInt((*this)(linha, coluna)); }
    Decimal d(int linha, const char *coluna) { return dbvalue::toDecimal((*this)(linha, coluna)); }
    // A date that is missing or not valid becomes a typed null, so the SQLite column holds NULL
    // and not an empty text.
    QVariant data(int linha, const char *coluna)
    {
        const QDate d = dbvalue::toDate((*this)(linha, coluna));
        return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
    }

private:
    const Query &q_;
    std::map<std::string, int> indices_;
};

// The SQLite columns are real, so the exact Decimal is turned into a double only at this last
// step. Sums and roundings belong before the call, while the value is still a Decimal.
QVariant real(const Decimal &d) { return d.toDouble(); }

// a select whose text may name the company and the salesperson: each value
// bound only when the text asks for it
std::unique_ptr<Query> abrirDoVendedor(Connection &c, const QString &sql, int empresa, int vendedor)
{
    // The query is kept on the heap so that it can be returned to the caller, whose Colunas then
    // refers to it.
    auto q = std::make_unique<Query>(&c);
    q->setSQL(sql);
    // The search is by plain text and case-sensitive, so the parameters must be written in
    // capitals in the select. The customers' select, for instance, never names :EMPRESA and names
    // :VENDEDOR only when the salesperson's filter is added.
    if (sql.contains(QLatin1String(":EMPRESA")))
        q->setParam(QStringLiteral("EMPRESA"), empresa);
    if (sql.contains(QLatin1String(":VENDEDOR")))
        q->setParam(QStringLiteral("VENDEDOR"), vendedor);
    q->Open();
    return q;
}

// Runs in step with the list of TabelasDatabaseAndroid: the name at index 2, produto, belongs to
// the create statement at index 2. GerarDatabaseAndroid pairs them by index, so a table is added
// at the same position in both.
const QStringList kTabelasDatabase = {QStringLiteral("transacao"), QStringLiteral("plano"),   QStringLiteral("produto"),
                                      QStringLiteral("cliente"),   QStringLiteral("fatura"),  QStringLiteral("cheque"),
                                      QStringLiteral("grupo"),     QStringLiteral("marca"),   QStringLiteral("especie")};

// the rows of one table: emptied, then each row of the select written
struct Tabela {
    // Both members are references, so the object must not outlive the file or the progress
    // callbacks.
    ArquivoSqlite &arquivo;
    const ProgressoDatabaseAndroid &progresso;
    // A delete without a condition empties the table but keeps its columns. It runs inside the
    // generator's transaction, so the old rows come back if a later step fails.
    void limpar(const QString &tabela) { arquivo.executar(QStringLiteral("delete from ") + tabela); }
    void andamento(const QString &rotulo, int feitos, int total)
    {
        // The callback is optional; with none set, the run goes on silently.
        if (progresso.andamento)
            progresso.andamento(rotulo, feitos, total);
    }
};

} // namespace

// The struct carries the password sealed, and it is opened only when asked for. An empty value
// means no password and gives an empty text; one that does not open throws, so the caller can tell
// the two apart.
QString EmpresaAndroid::senhaFtp() const
{
    if (ftpSenhaSelada.isEmpty())
        return QString();
    try {
        return Deployment::current().unseal(ftpSenhaSelada);
    } catch (const std::exception &) {
        // the reason may quote the sealed text: it is not passed on
        throw std::runtime_error(QStringLiteral("A senha do FTP (cadastro da empresa) não abre com a chave desta "
                                                "instalação. Grave-a novamente no cadastro.")
                                     .toStdString());
    }
}

std::vector<VendedorAndroid> VendedoresAndroid(Connection &c, int empresa)
{
    // Lists only active salespeople marked with SFV = 'S'. The LEFT JOIN keeps those without a
    // price table, whose DESCRICAO and INDEXADOR then come as null. The number closes the ORDER BY
    // so that equal names keep a fixed order.
    auto q = abrir(c,
                   QStringLiteral(
                       "SELECT V.VENDEDOR, V.NOME, V.ATIVO, V.TOLVI_COMPLETO, V.TABELA, T.DESCRICAO, T.INDEXADOR, "
                       "V.FATURAMENTO_SMS_CELULAR, V.FATURAMENTO_EMAIL, V.SUPERVISOR_SMS_CELULAR, V.SUPERVISOR_EMAIL, "
                       "V.ADMINISTRADOR_SMS_CELULAR, V.ADMINISTRADOR_EMAIL FROM VENDEDOR V "
                       "LEFT JOIN TABELA_PRECO T ON T.EMPRESA = V.EMPRESA AND T.TABELA = V.TABELA "
                       "WHERE V.SFV = 'S' AND V.ATIVO = 'S' AND V.EMPRESA = :EMPRESA ORDER BY V.NOME, V.VENDEDOR"),
                   {{"EMPRESA", empresa}});
    std::vector<VendedorAndroid> r;
    Colunas col(*q);
    for (int i = 0; i < q->RecordCount(); ++i) {
        VendedorAndroid v;
        v.vendedor = int(col.i(i, "VENDEDOR"));
        v.nome = col.t(i, "NOME").trimmed();
        v.ativo = col.t(i, "ATIVO").trimmed();
        v.completo = col.t(i, "TOLVI_COMPLETO").trimmed();
        v.tabela = int(col.i(i, "TABELA"));
        v.descricao = col.t(i, "DESCRICAO").trimmed();
        // This index reaches the product prices later, when GerarDatabaseAndroid passes it to
        // PrecoVendedorAndroid.
        v.indexador = col.d(i, "INDEXADOR");
        v.faturamentoFone = col.t(i, "FATURAMENTO_SMS_CELULAR");
        v.faturamentoEmail = col.t(i, "FATURAMENTO_EMAIL");
        v.supervisorFone = col.t(i, "SUPERVISOR_SMS_CELULAR");
        v.supervisorEmail = col.t(i, "SUPERVISOR_EMAIL");
        v.administradorFone = col.t(i, "ADMINISTRADOR_SMS_CELULAR");
        v.administradorEmail = col.t(i, "ADMINISTRADOR_EMAIL");
        r.push_back(std::move(v));
    }
    return r;
}

std::optional<EmpresaAndroid> EmpresaDoAndroid(Connection &c, int empresa)
{
    // The LEFT JOIN lets a company without a matching city still be found; an inner join would
    // make it look as if the company did not exist.
    LinhaLida l(c, QStringLiteral("SELECT E.EMPRESA, E.RAZAO, E.CNPJ, E.INSCRICAO, E.ENDERECO, E.NUMERO, E.BAIRRO, "
                                  "C.DESCRICAO AS CIDADE, C.UF, E.DDD_FONE, E.FONE, E.EMAIL, E.HOMEPAGE, E.FTPIP, "
                                  "E.FTPPORTA, E.FTPUSUARIO, E.FTPSENHA, E.FTPPASTA FROM EMPRESA E "
                                  "LEFT JOIN CIDADE C ON C.CIDADE = E.CIDADE WHERE E.EMPRESA = :EMPRESA"));
    // No row for the number gives nullopt, not a struct of empty fields.
    if (!l.p("EMPRESA", empresa).abrir())
        return std::nullopt;
    EmpresaAndroid e;
    e.empresa = l.i("EMPRESA");
    e.razao = l.t("RAZAO");
    e.cnpj = l.t("CNPJ");
    e.ie = l.t("INSCRICAO");
    e.endereco = l.t("ENDERECO");
    e.numero = l.t("NUMERO");
    e.bairro = l.t("BAIRRO");
    e.cidade = l.t("CIDADE");
    e.uf = l.t("UF");
    e.ddd = l.t("DDD_FONE");
    e.fone = l.t("FONE");
    e.email = l.t("EMAIL");
    e.site = l.t("HOMEPAGE");
    e.ftpIp = l.t("FTPIP");
    // A port that is zero or negative falls back to 21, the standard FTP port; 2121, for example,
    // is kept.
    e.ftpPorta = l.i("FTPPORTA") > 0 ? l.i("FTPPORTA") : 21;
    e.ftpUsuario = l.t("FTPUSUARIO");
    // Copied still sealed. A password that does not open therefore does not stop the company from
    // being loaded; the error comes when senhaFtp() is called.
    e.ftpSenhaSelada = l.t("FTPSENHA");
    e.ftpPasta = dbvalue::toString(l.q.value(QStringLiteral("FTPPASTA")));
    return e;
}

// Reads the defaults that TabelasVendaAndroid writes into the config table's create statement.
PadroesConfigAndroid PadroesConfigAndroid::daInstalacao()
{
    const Deployment &d = Deployment::current();
    // Gives the value of a key in clear: an empty or unsealed value is returned as it stands, a
    // sealed one is opened. Unlike EmpresaAndroid::senhaFtp(), a failure here does not throw,
    // because these values are only defaults.
    const auto segredo = [&d](const char *chave) {
        const QString v = d.value(QString::fromLatin1(chave));
        if (v.isEmpty() || !passwords::isSealed(v))
            return v;
        try {
            return d.unseal(v);
        } catch (const std::exception &) {
            return QString(); // a seal that does not open gives no default
        }
    };
    PadroesConfigAndroid p;
    p.ftp = d.value(QStringLiteral("ANDROID/FTP"));
    p.usuario = d.value(QStringLiteral("ANDROID/USUARIO"));
    p.senha = segredo("ANDROID/SENHA");
    p.smtp = d.value(QStringLiteral("ANDROID/SMTP"));
    p.smtpUsuario = d.value(QStringLiteral("ANDROID/SMTP_USUARIO"));
    p.smtpSenha = segredo("ANDROID/SMTP_SENHA");
    return p;
}

// The create statements of the lookup file, in the order of kTabelasDatabase. GerarDatabaseAndroid
// runs one only when its table is absent, so a column changed here does not reach a file that
// already has the table, while the inserts would already name it.
QStringList TabelasDatabaseAndroid()
{
    // transacao, plano, produto and cliente have a primary key, so a code that a select yields
    // twice makes the insert fail and undoes the run; the other five tables accept repeats. SQLite
    // does not enforce the lengths in text(n), so a limit that matters has to be applied before
    // writing, as is done for the bar code.
    return {
        QStringLiteral("create table transacao (codigo integer, descricao text(100), primary key(codigo))"),
        QStringLiteral("create table plano (codigo integer, descricao text(100), acrescimo real default 0, "
                       "desconto real default 0, primary key(codigo))"),
        QStringLiteral("create table produto (produto integer, alterar_preco text(1) default 'S', descricao "
                       "text(100), ean13 text(015), referencia text(020), medida text(020), grupo text(030), "
                       "subgrupo text(030), marca text(030), peso real default 0, valor real default 0, custo real "
                       "default 0, desconto_maximo real default 0, estoque integer default 0, aplicacao text(255), "
                       "primary key(produto))"),
        QStringLiteral("create table cliente (cliente integer, bloqueado text(001), razao text(050), fantasia "
                       "text(050), cnpj text(018), cpf text(014), ie text(014), endereco text(050), numero "
                       "text(006), complemento text(050), bairro text(030), cidade text(030), uf text(002), ddd "
                       "text(004), fone text(010), fax text(010), ddd_celular text(004), celular text(015), email "
                       "text(200), contato text(050), anotacao text(100), transacao integer default 0, formapgto "
                       "integer default 0, especie integer default 0, limite_credito real default 0, primary "
                       "key(cliente))"),
        QStringLiteral("create table fatura (cliente integer, fatura text(07), documento text(10), parcela "
                       "text(05), especie text(20), emissao date, valor real default 0, vencimento date, juros_mora "
                       "real default 0, multa real default 0, descontos real default 0, valor_receber real default "
                       "0, historico text(100), anotacao text(100))"),
        QStringLiteral("create table cheque (codigo integer, cliente integer, cheque text(10), banco text(30), "
                       "agencia text(06), conta text(12), emissao date, valor real default 0, vencimento date, "
                       "titular text(50), devolvido text(01) default 'N', devolvido_data date, devolvido_motivo "
                       "text(100), anotacao_cobranca text(100))"),
        QStringLiteral("create table grupo (codigo integer, descricao text(50))"),
        QStringLiteral("create table marca (codigo integer, descricao text(50))"),
        QStringLiteral("create table especie (codigo integer, descricao text(50))"),
    };
}

// The create statements of the sales file: sales, their items and the config row's table. They
// carry no "if not exists", which fits GerarVendaAndroid starting from a new file.
QStringList TabelasVendaAndroid(const PadroesConfigAndroid &p)
{
    // The key of venda_item is the sale and the product, not the item number, so a product can
    // stand only once in a sale. The six defaults of config are filled by one arg() call, which
    // replaces the markers in a single pass; with chained calls, a "%2" inside a value would be
    // taken for a marker.
    return {
        QStringLiteral("create table venda (numero integer not null, vendedor integer default 1, transmitido "
                       "text(1) default 'N', emissao date, cliente integer default 1, cliente_nome text(100), "
                       "transacao integer default 1, transacao_nome text(100), plano integer default 1, plano_nome "
                       "text(100), especie integer default 1, especie_nome text(100), produto real default 0, "
                       "desconto real default 0, total real default 0, peso real default 0, anotacao text(255) "
                       "default '', ddd_celular text(004), celular text(010), email text(200), primary "
                       "key(numero))"),
        QStringLiteral("create table venda_item (numero integer not null, item integer not null, produto integer "
                       "not null, ean13 text(15), descricao text(100) not null, marca text(020), medida text(020), "
                       "quantidade real default 1, valor real default 0, desconto real default 0, percentual real "
                       "default 0, comissao real default 0, total real default 0, precotabela real default 0, "
                       "descontomaximo real default 0, custo real default 0, peso real default 0, anotacao "
                       "text(255) default '', primary key(numero,produto))"),
        QStringLiteral(
            "create table config (empresa integer default 1, razao text(100) default 'nome da empresa', cnpj "
            "text(18), ie text(14), endereco text(100) default 'endereco da empresa', numero text(010) default "
            "'000', bairro text(050) default 'bairro da empresa', cidade text(050) default 'cidade da empresa', uf "
            "text(002) default 'SP', ddd text(003) default '011', fone text(012) default '08009000', email "
            "text(200) default 'email da empresa', site text(100) default 'site da empresa', vendedor integer "
            "default 1, nome text(050) default 'nome vendedor', vendedor_email text(100) default 'email', ftp "
            "text(020) default %1, porta integer default 21, usuario text(020) default %2, senha text(020) default "
            "%3, pasta text(020) default '', dias integer default 1, atualizacao date, smtp text(100) default %4, "
            "smtp_usuario text(100) default %5, smtp_senha text(050) default %6, smtp_porta text(004) default "
            "'465', smtp_ssl text(001) default 'N', enviar_sms_faturamento text(001) default 'N', "
            "enviar_sms_administrador text(001) default 'N', enviar_sms_supervisor text(001) default 'N', "
            "enviar_sms_cliente text(001) default 'N', enviar_email_faturamento text(001) default 'N', "
            "enviar_email_cliente text(001) default 'N', enviar_email_administrador text(001) default 'N', "
            "enviar_email_supervisor text(001) default 'N', faturamento_ddd text(003) default '011', "
            "faturamento_fone text(015), faturamento_email text(100), supervisor_ddd text(003) default '011', "
            "supervisor_fone text(015), supervisor_email text(100), administrador_ddd text(003) default '011', "
            "administrador_fone text(015), administrador_email text(200))")
            .arg(literalSqlite(p.ftp), literalSqlite(p.usuario), literalSqlite(p.senha), literalSqlite(p.smtp),
                 literalSqlite(p.smtpUsuario), literalSqlite(p.smtpSenha)),
    };
}

// Asks whether Qt has the SQLite driver plugin, without opening anything. The ArquivoSqlite
// constructor checks it first, so a missing driver gets its own message instead of a failed open.
bool SqliteDisponivel() { return QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")); }

// Creates the tables and a single config row in a temporary file, then swaps it in under the final
// name. The sales tables are left empty. A failure while building, such as an FTP password that
// does not open, leaves an earlier file at caminho as it was.
void GerarVendaAndroid(const QString &caminho, const EmpresaAndroid &e, const VendedorAndroid &v,
                       const PadroesConfigAndroid &padroes, const QDate &hoje)
{
    // written beside its name and put in place whole
    const QString temporario = caminho + QStringLiteral(".novo");
    // A leftover from an interrupted run may already hold the tables, and the create statements
    // would then fail. When there is none, remove just answers false, which is ignored.
    QFile::remove(temporario);
    {
        // The block closes the SQLite connection before the file is renamed. config is declared
        // after arquivo and so destroyed before it, which releases the statement first.
        ArquivoSqlite arquivo(temporario);
        // Creating tables is transactional in SQLite, so the tables and the config row are
        // committed together.
        arquivo.iniciar();
        for (const QString &sql : TabelasVendaAndroid(padroes))
            arquivo.executar(sql);
        // Columns not listed take their default from the create statement: vendedor_email becomes
        // 'email', faturamento_ddd '011' and the enviar_ flags 'N'. The order here is the order of
        // the values written below.
        Insercao config(arquivo, QStringLiteral("config"),
                        QStringLiteral("empresa,razao,cnpj,ie,endereco,numero,bairro,cidade,uf,ddd,fone,email,site,"
                                       "vendedor,nome,ftp,porta,usuario,senha,pasta,dias,atualizacao,smtp,"
                                       "smtp_usuario,smtp_senha,smtp_porta,smtp_ssl,faturamento_fone,"
                                       "faturamento_email,supervisor_ddd,supervisor_fone,supervisor_email,"
                                       "administrador_ddd,administrador_fone,administrador_email")
                            .split(QLatin1Char(',')));
        // A blank written to the smtp columns takes the place of their defaults, which apply only
        // to columns left out of the insert. The row therefore does not hold the installation's
        // SMTP values.
        const QString branco = QStringLiteral(" ");
        // The 35 values follow the 35 columns one by one. The two empty texts are supervisor_ddd
        // and administrador_ddd, which would otherwise get '011'. The 1 before the date is dias,
        // and the date is stored as text with day, month and year, not in ISO order.
        config.gravar({e.empresa, e.razao, e.cnpj, e.ie, e.endereco, e.numero, e.bairro, e.cidade, e.uf, e.ddd,
                       DigitosTelefone(e.fone), e.email, e.site, v.vendedor, v.nome, e.ftpIp, e.ftpPorta,
                       e.ftpUsuario, e.senhaFtp(), e.ftpPasta, 1, hoje.toString(QStringLiteral("dd/MM/yyyy")), branco,
                       branco, branco, branco, branco, v.faturamentoFone, v.faturamentoEmail, QString(""),
                       v.supervisorFone, v.supervisorEmail, QString(""), v.administradorFone,
                       v.administradorEmail});
        arquivo.confirmar();
    }
    // QFile::rename does not overwrite, so the earlier file has to be gone first.
    QFile::remove(caminho);
    // When the rename fails, the temporary file is deleted before the error is raised, so no .novo
    // file stays behind.
    if (!QFile::rename(temporario, caminho)) {
        QFile::remove(temporario);
        throw ErroSqliteAndroid(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(caminho).toStdString());
    }
    android::ArquivoDoDono(caminho);
}

// Refills the lookup tables from Firebird for one salesperson and answers the number of rows of
// each. Each table follows the same path: emptied, select opened, insert prepared, rows written
// with progress reported. The order of the tables does not matter to SQLite, as no foreign keys
// join them.
ContagemDatabaseAndroid GerarDatabaseAndroid(Connection &c, int empresa, const VendedorAndroid &v,
                                             const QString &caminho, const QDate &hoje,
                                             const ProgressoDatabaseAndroid &progresso)
{
    ContagemDatabaseAndroid n;
    // Works directly on the target file, with no temporary copy; the transaction is what protects
    // its earlier content. Declared first, so it is destroyed after the statements that use it.
    ArquivoSqlite arquivo(caminho);
    Tabela tabela{arquivo, progresso};
    // A notice does not stop the run: the table stays empty and the work goes on. Without a
    // callback the notice is dropped.
    const auto aviso = [&](const char *texto) {
        if (progresso.aviso)
            progresso.aviso(QString::fromUtf8(texto));
    };
    // One transaction covers the creates, deletes and inserts of all tables. An exception anywhere
    // brings back the earlier content, and SQLite writes to disk for one commit instead of for
    // each row.
    arquivo.iniciar();
    const QStringList criar = TabelasDatabaseAndroid();
    // Creates only what is missing, so a new file gets all the tables and an existing one keeps
    // its own.
    for (int i = 0; i < kTabelasDatabase.size(); ++i)
        if (!arquivo.temTabela(kTabelasDatabase.at(i)))
            arquivo.executar(criar.at(i));

    // When true, customers, receivables and cheques are cut down to those whose customer belongs
    // to this salesperson. Products and the code tables are not affected.
    const bool proprios = v.soProprios();
    // Appended to a select that already has a WHERE and uses the alias CL for CLIENTE. The
    // parameter comes with the text: when the clause is empty, abrirDoVendedor finds no :VENDEDOR
    // and binds none.
    const QString doVendedor = proprios ? QStringLiteral(" AND CL.VENDEDOR = :VENDEDOR") : QString();

    // the tables of a code and a description: emptied, then each row of
    // the select (its columns CODIGO and DESCRICAO) written
    const auto codigoEDescricao = [&](const char *tabelaSqlite, const QString &sql, const QString &rotulo) {
        // Emptied before the select is opened, so a select without rows leaves an empty table and
        // not the rows of the last run.
        tabela.limpar(QString::fromLatin1(tabelaSqlite));
        auto q = abrirDoVendedor(c, sql, empresa, v.vendedor);
        Insercao ins(arquivo, QString::fromLatin1(tabelaSqlite), {QStringLiteral("codigo"), QStringLiteral("descricao")});
        Colunas col(*q);
        const int total = q->RecordCount();
        for (int i = 0; i < total; ++i) {
            ins.gravar({col.i(i, "CODIGO"), col.tn(i, "DESCRICAO")});
            // Counted from 1, so the last call reports total of total; an empty select reports no
            // progress at all.
            tabela.andamento(rotulo, i + 1, total);
        }
        // The count lets the caller decide whether an empty table deserves a notice.
        return total;
    };
    // Only transactions of this company marked with SFV = 'S'. The code is renamed to CODIGO
    // because the helper reads its two columns by fixed names.
    n.transacoes = codigoEDescricao("transacao",
                                    QStringLiteral("SELECT TRANSACAO AS CODIGO, DESCRICAO FROM TRANSACAO WHERE "
                                                   "EMPRESA = :EMPRESA AND SFV = 'S' ORDER BY DESCRICAO, TRANSACAO"),
                                    QStringLiteral("Processando Transação :"));
    if (n.transacoes == 0)
        aviso("Erro: Nenhuma transação foi selecionada !");
    // payment plans (of every company)
    n.planos = codigoEDescricao("plano",
                                QStringLiteral("SELECT FORMAPGTO AS CODIGO, DESCRICAO FROM FORMAPGTO WHERE SFV = 'S' "
                                               "ORDER BY DESCRICAO, FORMAPGTO"),
                                QStringLiteral("Processando Plano Pagamento :"));
    if (n.planos == 0)
        aviso("Erro: Nenhuma forma de pagamento foi selecionada !");
    // products with their brand, group, subgroup and unit
    {
        tabela.limpar(QStringLiteral("produto"));
        // The inner joins leave out a product that lacks a matching brand, group, subgroup or
        // unit, even when it is active and in the price list. The aliases are needed because five
        // of the columns are called DESCRICAO.
        auto q = abrir(c,
                       QStringLiteral(
                           "SELECT P.PRODUTO, P.DESCRICAO, P.CODIGOBARRAS, P.REFERENCIA, ME.DESCRICAO AS MEDIDA, "
                           "G.DESCRICAO AS GRUPO, S.DESCRICAO AS SUBGRUPO, M.DESCRICAO AS MARCA, P.PESO_BRUTO, "
                           "P.PRECO_VENDA, P.PRECO_CUSTO, P.ESTOQUE, P.APLICACAO FROM PRODUTO P "
                           "JOIN MARCA M ON M.MARCA = P.MARCA JOIN GRUPO G ON G.GRUPO = P.GRUPO "
                           "JOIN SUBGRUPO S ON S.SUBGRUPO = P.SUBGRUPO JOIN MEDIDA ME ON ME.MEDIDA = P.MEDIDA "
                           "WHERE P.EMPRESA = :EMPRESA AND P.TABELA = 'S' AND P.ATIVO = 'S' "
                           "ORDER BY P.DESCRICAO, P.PRODUTO"),
                       {{"EMPRESA", empresa}});
        // The fifteen columns match the values of gravar below, place by place.
        Insercao ins(arquivo, QStringLiteral("produto"),
                     QStringLiteral("produto,alterar_preco,descricao,ean13,referencia,medida,grupo,subgrupo,marca,"
                                    "peso,valor,custo,desconto_maximo,estoque,aplicacao")
                         .split(QLatin1Char(',')));
        Colunas col(*q);
        const int total = q->RecordCount();
        const QString rotulo = QStringLiteral("Processando produto[%1]:").arg(v.vendedor);
        for (int i = 0; i < total; ++i) {
            // Stock is rounded to a whole number with halves going to the even side: 2.5 becomes 2
            // and 3.5 becomes 4. The integer column gets 0 for a negative result, so -3 is written
            // as 0.
            const Decimal estoque = col.d(i, "ESTOQUE").roundHalfEven(0);
            // The selling price is the one worked out with the salesperson's index, while the cost
            // is only rounded to two places (10.125 becomes 10.12) and the weight to three. The
            // bar code is cut to its first 13 characters. The 'S' and the 0.0 are fixed values for
            // alterar_preco and desconto_maximo, the same for each product.
            ins.gravar({col.i(i, "PRODUTO"), QStringLiteral("S"), RemoverApostrofo(col.t(i, "DESCRICAO")),
                        col.t(i, "CODIGOBARRAS").left(13), RemoverApostrofo(col.t(i, "REFERENCIA")),
                        RemoverApostrofo(col.t(i, "MEDIDA")), RemoverApostrofo(col.t(i, "GRUPO")),
                        RemoverApostrofo(col.t(i, "SUBGRUPO")), RemoverApostrofo(col.t(i, "MARCA")),
                        real(col.d(i, "PESO_BRUTO").roundHalfEven(3)),
                        real(PrecoVendedorAndroid(col.d(i, "PRECO_VENDA"), v.indexador)),
                        real(col.d(i, "PRECO_CUSTO").roundHalfEven(2)), 0.0,
                        estoque < Decimal() ? qlonglong(0) : qlonglong(estoque.toDouble()), col.tn(i, "APLICACAO")});
            tabela.andamento(rotulo, i + 1, total);
        }
        n.produtos = total;
    }
    // customers
    {
        tabela.limpar(QStringLiteral("cliente"));
        // Customers are not filtered by company, so the select has no :EMPRESA. The inner join on
        // CIDADE leaves out a customer without a matching city.
        auto q = abrirDoVendedor(c,
                       QStringLiteral("SELECT CL.CLIENTE, CL.BLOQUEADO, CL.RAZAO, CL.FANTASIA, CL.CNPJ, CL.CPF, "
                                      "CL.INSCRICAO, CL.ENDERECO, CL.NUMERO, CL.COMPLEMENTO, CL.BAIRRO, "
                                      "CI.DESCRICAO AS CIDADE, CI.UF, CL.DDD, CL.FONEI, CL.FONEII, CL.EMAIL, "
                                      "CL.CONTATO, CL.ANOTACAO, CL.TRANSACAO, CL.FORMAPGTO, CL.ESPECIE, CL.LIMITE "
                                      "FROM CLIENTE CL JOIN CIDADE CI ON CI.CIDADE = CL.CIDADE "
                                      "WHERE CL.ATIVO = 'S'") +
                           doVendedor + QStringLiteral(" ORDER BY CL.RAZAO, CL.CLIENTE"),
                       empresa, v.vendedor);
        // ddd_celular and celular are not listed and have no default, so they stay null. The
        // second phone, FONEII, goes into the column fax.
        Insercao ins(arquivo, QStringLiteral("cliente"),
                     QStringLiteral("cliente,bloqueado,razao,fantasia,cnpj,cpf,ie,endereco,numero,complemento,"
                                    "bairro,cidade,uf,ddd,fone,fax,email,contato,anotacao,transacao,formapgto,"
                                    "especie,limite_credito")
                         .split(QLatin1Char(',')));
        Colunas col(*q);
        const int total = q->RecordCount();
        const QString rotulo = QStringLiteral("Processando Cliente[%1]:").arg(v.vendedor);
        for (int i = 0; i < total; ++i) {
            // The blank added after each phone number means that fone and fax hold at least one
            // character, even for a customer without a phone. Fields read with tn keep a null as
            // null.
            ins.gravar({col.i(i, "CLIENTE"), col.tn(i, "BLOQUEADO"), RemoverApostrofo(col.t(i, "RAZAO")),
                        RemoverApostrofo(col.t(i, "FANTASIA")), col.tn(i, "CNPJ"), col.tn(i, "CPF"),
                        col.tn(i, "INSCRICAO"), col.tn(i, "ENDERECO"), col.tn(i, "NUMERO"),
                        col.tn(i, "COMPLEMENTO"), col.tn(i, "BAIRRO"), col.tn(i, "CIDADE"), col.tn(i, "UF"),
                        col.tn(i, "DDD"), DigitosTelefone(col.t(i, "FONEI")) + QLatin1Char(' '),
                        DigitosTelefone(col.t(i, "FONEII")) + QLatin1Char(' '), col.tn(i, "EMAIL"),
                        col.tn(i, "CONTATO"), col.tn(i, "ANOTACAO"), col.i(i, "TRANSACAO"), col.i(i, "FORMAPGTO"),
                        col.i(i, "ESPECIE"), real(col.d(i, "LIMITE"))});
            tabela.andamento(rotulo, i + 1, total);
        }
        n.clientes = total;
    }
    // open instalments of receivables that stem from an order
    {
        tabela.limpar(QStringLiteral("fatura"));
        // An instalment counts as open when more than 0.01 is left: 100.00 with 99.99 received is
        // out, with 99.98 received it is in. COALESCE makes a null receipt count as 0; without it
        // the difference would be null and the row would be lost. The join on PEDIDO is what
        // leaves out receivables without an order, and FORMAPGTO supplies the number of
        // instalments, the interest and the fine.
        auto q = abrirDoVendedor(c,
                       QStringLiteral("SELECT R.CLIENTE, RP.FATURA, R.TITULO, RP.PARCELA, F.PARCELAS, "
                                      "E.DESCRICAO AS ESPECIE, R.EMISSAO, RP.VALOR, RP.VALOR_RECEBIDO, "
                                      "RP.VENCIMENTO, F.JURO_MORA, F.MULTA, R.ANOTACAO, RP.ANOTACAO_COBRANCA "
                                      "FROM RECEBER_PARCELA RP JOIN RECEBER R ON R.RECEBER = RP.RECEBER "
                                      "JOIN ESPECIE E ON E.ESPECIE = R.ESPECIE "
                                      "JOIN PEDIDO P ON P.EMPRESA = R.EMPRESA AND P.PEDIDO = R.PEDIDO "
                                      "JOIN FORMAPGTO F ON F.EMPRESA = R.EMPRESA AND F.FORMAPGTO = R.PLANO "
                                      "JOIN CLIENTE CL ON CL.CLIENTE = R.CLIENTE "
                                      "WHERE COALESCE(RP.VALOR, 0) - COALESCE(RP.VALOR_RECEBIDO, 0) > 0.01 "
                                      "AND CL.ATIVO = 'S' AND R.EMPRESA = :EMPRESA") +
                           doVendedor + QStringLiteral(" ORDER BY R.CLIENTE, RP.VENCIMENTO, RP.FATURA"),
                       empresa, v.vendedor);
        Insercao ins(arquivo, QStringLiteral("fatura"),
                     QStringLiteral("cliente,fatura,documento,parcela,especie,emissao,valor,vencimento,juros_mora,"
                                    "multa,descontos,valor_receber,historico,anotacao")
                         .split(QLatin1Char(',')));
        Colunas col(*q);
        const int total = q->RecordCount();
        for (int i = 0; i < total; ++i) {
            // Kept as a QDate for the calculation of the amount due; the column itself is written
            // through data(), which turns a missing date into NULL.
            const QDate vencimento = dbvalue::toDate(col(i, "VENCIMENTO"));
            // The instalment is joined with the plan's count, so the second of three is written
            // "2/3". ANOTACAO goes to historico and ANOTACAO_COBRANCA to anotacao. valor_receber
            // is worked out for the day given in hoje, so it holds for that day until the file is
            // generated again.
            ins.gravar({col.i(i, "CLIENTE"), col.t(i, "FATURA"), col.tn(i, "TITULO"),
                        col.t(i, "PARCELA") + QLatin1Char('/') + col.t(i, "PARCELAS"), col.tn(i, "ESPECIE"),
                        col.data(i, "EMISSAO"), real(col.d(i, "VALOR")), col.data(i, "VENCIMENTO"),
                        real(col.d(i, "JURO_MORA")), real(col.d(i, "MULTA")), 0.0,
                        real(ValorReceberAndroid(col.d(i, "VALOR"), col.d(i, "VALOR_RECEBIDO"), col.d(i, "JURO_MORA"),
                                                 vencimento, hoje)),
                        col.tn(i, "ANOTACAO"), col.tn(i, "ANOTACAO_COBRANCA")});
            tabela.andamento(QStringLiteral("Processando Faturas :"), i + 1, total);
        }
        n.faturas = total;
    }
    // cheques still open or returned
    {
        tabela.limpar(QStringLiteral("cheque"));
        // A cheque is taken when it is not yet settled or was returned, so a settled one with
        // DEVOLVIDO = 'S' still appears; LIBERADO must be 'N' in both cases. The parentheses
        // matter: AND binds tighter than OR, and without them the other conditions would not apply
        // to both sides.
        auto q = abrirDoVendedor(c,
                       QStringLiteral("SELECT C.CODIGO, C.CLIENTE, C.CHEQUE, B.NOME AS BANCO, C.AGENCIA, C.CONTA, "
                                      "C.EMISSAO, C.VALOR, C.VENCIMENTO, C.TITULAR, C.DEVOLVIDO, C.DEVOLVIDO_DATA, "
                                      "C.DEVOLVIDO_ANOTACAO, C.ANOTACAO_COBRANCA FROM CHEQUE C "
                                      "JOIN CLIENTE CL ON CL.CLIENTE = C.CLIENTE JOIN BANCO B ON B.BANCO = C.BANCO "
                                      "WHERE C.EMPRESA = :EMPRESA AND (C.BAIXADO = 'N' OR C.DEVOLVIDO = 'S') "
                                      "AND C.LIBERADO = 'N' AND CL.ATIVO = 'S'") +
                           doVendedor + QStringLiteral(" ORDER BY C.CLIENTE, C.VENCIMENTO, C.CODIGO"),
                       empresa, v.vendedor);
        Insercao ins(arquivo, QStringLiteral("cheque"),
                     QStringLiteral("codigo,cliente,cheque,banco,agencia,conta,emissao,valor,vencimento,titular,"
                                    "devolvido,devolvido_data,devolvido_motivo,anotacao_cobranca")
                         .split(QLatin1Char(',')));
        Colunas col(*q);
        const int total = q->RecordCount();
        for (int i = 0; i < total; ++i) {
            // A cheque that was not returned has no return date, and data() then writes NULL. The
            // text of DEVOLVIDO_ANOTACAO goes into devolvido_motivo.
            ins.gravar({col.i(i, "CODIGO"), col.i(i, "CLIENTE"), col.tn(i, "CHEQUE"), col.tn(i, "BANCO"),
                        col.tn(i, "AGENCIA"), col.tn(i, "CONTA"), col.data(i, "EMISSAO"), real(col.d(i, "VALOR")),
                        col.data(i, "VENCIMENTO"), col.tn(i, "TITULAR"), col.tn(i, "DEVOLVIDO"),
                        col.data(i, "DEVOLVIDO_DATA"), col.tn(i, "DEVOLVIDO_ANOTACAO"),
                        col.tn(i, "ANOTACAO_COBRANCA")});
            tabela.andamento(QStringLiteral("Processando Cheques :"), i + 1, total);
        }
        n.cheques = total;
    }
    // groups and brands of the products in the price list
    const auto classificacao = [&](const char *tabelaSqlite, const char *tabelaErp, const QString &rotulo) {
        // Works because the ERP table and its code column share one name: GRUPO for %1 gives
        // "SELECT X.GRUPO AS CODIGO, X.DESCRICAO FROM GRUPO X WHERE X.GRUPO IN (SELECT P.GRUPO
        // ...)". The subselect asks for TABELA = 'S' but not for ATIVO, so a group can be listed
        // though none of its products was exported.
        return codigoEDescricao(tabelaSqlite,
                                QStringLiteral("SELECT X.%1 AS CODIGO, X.DESCRICAO FROM %1 X WHERE X.%1 IN "
                                               "(SELECT P.%1 FROM PRODUTO P WHERE P.EMPRESA = :EMPRESA AND "
                                               "P.TABELA = 'S') ORDER BY X.DESCRICAO, X.%1")
                                    .arg(QString::fromLatin1(tabelaErp)),
                                rotulo);
    };
    n.grupos = classificacao("grupo", "GRUPO", QStringLiteral("Processando :"));
    n.marcas = classificacao("marca", "MARCA", QStringLiteral("Processando Marcas :"));
    // financial species
    n.especies = codigoEDescricao("especie",
                                  QStringLiteral("SELECT ESPECIE AS CODIGO, DESCRICAO FROM ESPECIE WHERE SFV = 'S' "
                                                 "ORDER BY DESCRICAO, ESPECIE"),
                                  QStringLiteral("Processando Espécie Financeiro :"));
    // Like transactions and payment plans, an empty selection is reported and the run still ends
    // normally.
    if (n.especies == 0)
        aviso("Erro: Nenhuma espécie financeira foi selecionada !");
    // Until this line nothing is final. It comes after the last table so that the file holds
    // either the whole new set or the whole earlier one.
    arquivo.confirmar();
    return n;
}
