/*
 * Copies one customer into the outside CLIENTE table. daInstalacao reads the settings and unseals
 * the password, and the constructor keeps the result; no connection is made until Transferir calls
 * conectar. Transferir then draws a new code and inserts the row inside one transaction. The
 * connection itself stays in Qt's registry and is found again through nomeConexao_, so later
 * transfers reuse it until the destructor removes it. Failed database steps end in falhar, which
 * throws.
 */
#include "customer_transfer.h"

#include "core/config/deployment.h"
#include "core/korvat/korvat.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <stdexcept>

namespace {

// A new column needs its name in both lists here and a vincular call in Transferir, since values
// are bound by placeholder name.
const QString Insercao = QStringLiteral(
    "insert into cliente( EMPRESA,CLIENTE,CADASTRO,PESSOA,FANTASIA,RAZAO,ENDERECO,NUMERO,BAIRRO,CEP,CIDADE,PAIS,FONEI,"
    "FONEII,CPF,RG,SSP,INSCRICAO,CNPJ,CONTATO,BLOQUEADO,VENDEDOR )values(:EMPRESA,:CLIENTE,:CADASTRO,:PESSOA,:FANTASIA,"
    ":RAZAO,:ENDERECO,:NUMERO,:BAIRRO,:CEP,:CIDADE,:PAIS,:FONEI,:FONEII,:CPF,:RG,:SSP,:INSCRICAO,:CNPJ,:CONTATO,"
    ":BLOQUEADO,:VENDEDOR)");

// Throws in every case, so callers need no return after it. The driver's text follows in
// parentheses only when there is one; an empty QSqlError adds nothing.
[[noreturn]] void falhar(const QString &oQue, const QSqlError &erro)
{
    QString texto = QStringLiteral("Transferência do cliente ao banco externo: ") + oQue;
    const QString detalhe = erro.text().trimmed();
    if (!detalhe.isEmpty())
        texto += QStringLiteral(" (") + detalhe + QStringLiteral(")");
    throw std::runtime_error(texto.toStdString());
}

// Surrounding blanks are ignored: " 12 " gives 12, while an empty text or "12a" gives padrao.
int inteiro(const QString &texto, int padrao)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : padrao;
}

// the row's text with the "." the outside register expects at its end
QString comPonto(const QString &s) { return s + QLatin1Char('.'); }

} // namespace

ConfiguracaoTransferencia ConfiguracaoTransferencia::daInstalacao()
{
    const Deployment &d = Deployment::current();
    ConfiguracaoTransferencia c;
    // The members' initial values are passed as the fallbacks, so the defaults are kept in one
    // place, the struct.
    c.driver = d.value(QStringLiteral("TRANSFERENCIA/DRIVER"), c.driver);
    c.banco = d.value(QStringLiteral("TRANSFERENCIA/BANCO"), c.banco);
    c.servidor = d.value(QStringLiteral("TRANSFERENCIA/SERVIDOR"));
    c.usuario = d.value(QStringLiteral("TRANSFERENCIA/USUARIO"));
    const QString selada = d.value(QStringLiteral("TRANSFERENCIA/SENHA"));
    if (!selada.isEmpty()) {
        try {
            c.senha = d.unseal(selada);
        } catch (const std::exception &) {
            // the reason may quote the sealed text: it is not passed on
            throw std::runtime_error(QStringLiteral("Transferência do cliente ao banco externo: a senha gravada em "
                                                    "TRANSFERENCIA/SENHA não abre com a chave da instalação.")
                                         .toStdString());
        }
    }
    c.empresa = inteiro(d.value(QStringLiteral("TRANSFERENCIA/EMPRESA")), c.empresa);
    c.vendedor = inteiro(d.value(QStringLiteral("TRANSFERENCIA/VENDEDOR")), c.vendedor);
    c.sequencia = d.value(QStringLiteral("TRANSFERENCIA/SEQUENCIA"), c.sequencia);
    return c;
}

TransferenciaCliente::TransferenciaCliente(ConfiguracaoTransferencia configuracao) : cfg_(std::move(configuracao))
{
    // Qt's connection names are shared by the whole process, and adding a name already in use
    // replaces that connection. The counter gives each object its own: the first ends in 0, the
    // second in 1.
    static QAtomicInt contador;
    nomeConexao_ = QStringLiteral("TRANSFERENCIA_CLIENTE_%1").arg(contador.fetchAndAddRelaxed(1));
}

TransferenciaCliente::~TransferenciaCliente()
{
    // An object that never transferred has no connection to remove. The temporary QSqlDatabase
    // ends with the close statement, as removeDatabase expects no handle still in use.
    if (QSqlDatabase::contains(nomeConexao_)) {
        QSqlDatabase::database(nomeConexao_, false).close();
        QSqlDatabase::removeDatabase(nomeConexao_);
    }
}

void TransferenciaCliente::conectar()
{
    // The false argument keeps Qt from opening the connection during the look-up. A name
    // registered by an earlier failed attempt is reused below and gets its settings again.
    if (QSqlDatabase::contains(nomeConexao_) && QSqlDatabase::database(nomeConexao_, false).isOpen())
        return;
    QSqlDatabase db = QSqlDatabase::contains(nomeConexao_) ? QSqlDatabase::database(nomeConexao_, false)
                                                          : QSqlDatabase::addDatabase(cfg_.driver, nomeConexao_);
    if (!db.isValid())
        falhar(QStringLiteral("o driver \"%1\" não está instalado.").arg(cfg_.driver), db.lastError());
    db.setDatabaseName(cfg_.banco);
    db.setHostName(cfg_.servidor);
    db.setUserName(cfg_.usuario);
    db.setPassword(cfg_.senha);
    if (!db.open())
        falhar(QStringLiteral("não foi possível conectar ao banco \"%1\".").arg(cfg_.banco), db.lastError());
    // The decimal point and the group separator belong to the Oracle session, so they are set once
    // per opening; other drivers would not know the statement.
    if (cfg_.driver == QLatin1String("QOCI")) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("ALTER SESSION SET NLS_NUMERIC_CHARACTERS = '.,'"))) {
            // The error is copied before the close. Closing matters: left open, the connection
            // would pass the check at the top next time and be used without its session prepared.
            const QSqlError erro = q.lastError();
            db.close();
            falhar(QStringLiteral("não foi possível preparar a sessão."), erro);
        }
    }
}

qlonglong TransferenciaCliente::Transferir(const ClienteParaTransferir &c, const QDate &hoje)
{
    conectar();
    QSqlDatabase db = QSqlDatabase::database(nomeConexao_, false);
    if (!db.transaction())
        falhar(QStringLiteral("não foi possível abrir a transação."), db.lastError());
    // The connection outlives this call, so a transaction must not stay open on it. The error
    // arrives as an argument, read before the rollback can replace it; falhar then throws, so
    // nothing after a desfazer call runs.
    auto desfazer = [&db](const QString &oQue, const QSqlError &erro) {
        db.rollback();
        falhar(oQue, erro);
    };

    QSqlQuery seq(db);
    if (!seq.exec(cfg_.sequencia))
        desfazer(QStringLiteral("não foi possível obter o novo código do cliente."), seq.lastError());
    if (!seq.next())
        desfazer(QStringLiteral("a sequência não devolveu o novo código do cliente."), seq.lastError());
    // toLongLong answers 0 for a value it cannot convert; without ok that 0 would be inserted as
    // the customer's code.
    bool ok = false;
    const qlonglong codigo = seq.value(0).toLongLong(&ok);
    // Releases the result set before the insert runs on the same connection.
    seq.finish();
    if (!ok)
        desfazer(QStringLiteral("a sequência devolveu um código inválido."), QSqlError());

    QSqlQuery q(db);
    if (!q.prepare(Insercao))
        desfazer(QStringLiteral("não foi possível preparar a gravação do cliente."), q.lastError());
    const auto vincular = [&q](const char *nome, const QVariant &valor) {
        q.bindValue(QLatin1Char(':') + QLatin1String(nome), valor);
    };
    vincular("EMPRESA", cfg_.empresa);
    vincular("CLIENTE", codigo);
    vincular("CADASTRO", hoje.toString(QStringLiteral("dd/MM/yyyy")));
    // The CNPJ alone decides: a null, empty or blank one gives "F", any other text "J", whatever
    // the customer's CPF holds.
    vincular("PESSOA", c.cnpj.trimmed().isEmpty() ? QStringLiteral("F") : QStringLiteral("J"));
    // An empty text still gets its dot, so these columns receive at least ".".
    vincular("FANTASIA", comPonto(c.fantasia));
    vincular("RAZAO", comPonto(c.razao));
    vincular("ENDERECO", comPonto(c.endereco));
    vincular("NUMERO", QStringLiteral("000000"));
    vincular("BAIRRO", comPonto(c.bairro));
    // a CHAR column's trailing blanks are no part of the postal code
    QString cep = c.cep;
    while (cep.endsWith(QLatin1Char(' ')))
        cep.chop(1);
    // With its blank left on, "89010-000 " would already count ten characters and get no zero.
    vincular("CEP", PadL(cep, 10, QLatin1Char('0')));
    vincular("CIDADE", 1);
    vincular("PAIS", 1);
    vincular("FONEI", c.fonei);
    vincular("FONEII", c.foneii);
    vincular("CPF", c.cpf);
    vincular("RG", c.rg);
    vincular("SSP", c.ssp);
    vincular("INSCRICAO", c.inscricao);
    vincular("CNPJ", c.cnpj);
    vincular("CONTATO", c.contato);
    // Only the first character goes, "SIM" as "S"; a null stays null.
    vincular("BLOQUEADO", c.bloqueado.isNull() ? QString() : c.bloqueado.left(1));
    vincular("VENDEDOR", cfg_.vendedor);
    if (!q.exec())
        desfazer(QStringLiteral("não foi possível gravar o cliente."), q.lastError());
    if (!db.commit())
        desfazer(QStringLiteral("não foi possível confirmar a gravação do cliente."), db.lastError());
    return codigo;
}
