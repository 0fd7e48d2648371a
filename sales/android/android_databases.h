// The two SQLite databases of a salesperson's phone, written through Qt's
// QSQLITE driver: database{code}.db with the reference tables (transactions,
// plans, products, customers, receivables, cheques, groups, brands, species)
// and venda{code}.db with the app's empty order tables and its one config
// row. Every row is a bound, prepared insert; a file is written in one
// SQLite transaction. No widgets: progress and notices go to callbacks.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

class Connection;

// a salesperson of the exchange (SFV and active, of the working company),
// with the description and index of his price table
struct VendedorAndroid {
    int vendedor = 0;
    QString nome, ativo, completo; // completo: TOLVI_COMPLETO
    int tabela = 0;
    QString descricao; // of the price table (empty when none)
    Decimal indexador; // of the price table (0 when none)
    QString faturamentoFone, faturamentoEmail, supervisorFone, supervisorEmail, administradorFone,
        administradorEmail;
    // "N": only his own customers, their receivables and cheques
    bool soProprios() const { return completo.trimmed() == QLatin1String("N"); }
};

// by name
std::vector<VendedorAndroid> VendedoresAndroid(Connection &c, int empresa);

// the working company's row with its city and FTP settings
struct EmpresaAndroid {
    int empresa = 0;
    QString razao, cnpj, ie, endereco, numero, bairro, cidade, uf, ddd, fone, email, site;
    QString ftpIp, ftpUsuario, ftpPasta;
    int ftpPorta = 21;
    QString ftpSenhaSelada; // EMPRESA.FTPSENHA, sealed under the installation key
    // the FTP password opened with the installation key (empty when none is
    // stored); throws std::runtime_error, without the sealed text, when it
    // does not open
    QString senhaFtp() const;
};
std::optional<EmpresaAndroid> EmpresaDoAndroid(Connection &c, int empresa);

// The defaults of the config table that belong to the deployment (the
// installation file, section ANDROID; passwords sealed), empty when unset.
struct PadroesConfigAndroid {
    QString ftp, usuario, senha, smtp, smtpUsuario, smtpSenha;
    static PadroesConfigAndroid daInstalacao();
};

// the create statements of each file, as the app expects them
QStringList TabelasDatabaseAndroid();
QStringList TabelasVendaAndroid(const PadroesConfigAndroid &padroes);

class ErroSqliteAndroid : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// whether Qt's SQLite driver is installed
bool SqliteDisponivel();

// Writes venda{code}.db at `caminho` (a file there is replaced): venda and
// venda_item empty, config with its one row.
void GerarVendaAndroid(const QString &caminho, const EmpresaAndroid &empresa, const VendedorAndroid &v,
                       const PadroesConfigAndroid &padroes, const QDate &hoje);

struct ProgressoDatabaseAndroid {
    // the label of the table under way ("Processando Cliente[12]:"), the
    // rows written so far and the table's rows
    std::function<void(const QString &rotulo, int feitos, int total)> andamento;
    // a table that received no row where the app needs one
    std::function<void(const QString &aviso)> aviso;
};

struct ContagemDatabaseAndroid {
    int transacoes = 0, planos = 0, produtos = 0, clientes = 0, faturas = 0, cheques = 0, grupos = 0, marcas = 0,
        especies = 0;
};

// Writes database{code}.db at `caminho`: the nine tables made when the file
// is new, each emptied then filled, in one SQLite transaction.
ContagemDatabaseAndroid GerarDatabaseAndroid(Connection &c, int empresa, const VendedorAndroid &v,
                                             const QString &caminho, const QDate &hoje,
                                             const ProgressoDatabaseAndroid &progresso = {});
#pragma GCC visibility pop
