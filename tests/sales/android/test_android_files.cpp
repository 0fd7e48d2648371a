// The two SQLite files of a salesperson's phone built from the database:
// their tables exactly as the app expects them, and the rows each
// salesperson receives.
#include "tests/sales/android/android_db_fixture.h"

#include "sales/android/android_databases.h"

#include <QFile>
#include <QFileInfo>

using namespace linhas_android;

namespace
{

// "cid|name|type|notnull|dflt_value|pk" of each column of a column list
// as written down for the app ("codigo integer, descricao text(100),
// acrescimo real default 0, primary key(codigo)")
QStringList colunasEsperadas(const QString &lista)
{
    // Cuts the list at the commas outside parentheses. The depth in nivel keeps "text(100)" and
    // "primary key(numero,produto)" whole, so "codigo integer, descricao text(100), primary
    // key(codigo)" gives three parts.
    QStringList partes;
    int nivel = 0;
    QString atual;
    for (const QChar c : lista) {
        if (c == QLatin1Char('('))
            ++nivel;
        if (c == QLatin1Char(')'))
            --nivel;
        // A separating comma is dropped; a comma inside parentheses goes on into the part.
        if (c == QLatin1Char(',') && nivel == 0) {
            partes << atual.trimmed();
            atual.clear();
        } else {
            atual += c;
        }
    }
    // No comma follows the last part, so it is added after the loop.
    partes << atual.trimmed();
    QStringList chave;
    // The key clause is taken off the list, since it is not a column. "primary key(" has 12
    // characters and chopped(1) removes the closing parenthesis, leaving the column names. They
    // are not trimmed, so a key in the tables below must be written without blanks after its
    // commas. A table without the clause keeps an empty key.
    if (partes.last().startsWith(QStringLiteral("primary key(")))
        chave = partes.takeLast().mid(12).chopped(1).split(QLatin1Char(','));
    QStringList r;
    for (int i = 0; i < partes.size(); ++i) {
        // Name and type are the first two words, which requires types without a blank in them, as
        // in "text(100)".
        const QStringList w = partes.at(i).split(QLatin1Char(' '));
        const bool naoNulo = partes.at(i).contains(QStringLiteral("not null"));
        // the default is the last thing of its column
        const qsizetype d = partes.at(i).indexOf(QStringLiteral(" default "));
        // " default " has 9 characters, so "acrescimo real default 0" gives "0". Taking the rest
        // of the part and not a single word keeps defaults with blanks whole, such as 'nome da
        // empresa', and their quotes stay on because SQLite reports a text default with them.
        const QString padrao = d >= 0 ? partes.at(i).mid(d + 9) : QString();
        // The last field is the column's place in the primary key, counted from 1. indexOf gives
        // -1 for a column outside the key, which becomes 0; in venda_item numero gets 1 and
        // produto 2. The first column of transacao comes out as "0|codigo|integer|0||1".
        r << QStringLiteral("%1|%2|%3|%4|%5|%6")
                 .arg(i)
                 .arg(w.at(0), w.at(1))
                 .arg(naoNulo ? 1 : 0)
                 .arg(padrao)
                 .arg(chave.indexOf(w.at(0)) + 1);
    }
    return r;
}

// One table of the app. The column text serves twice, parsed by colunasEsperadas and compared as
// the body of the CREATE TABLE statement, so its blanks and commas matter.
struct TabelaEsperada {
    const char *nome, *colunas;
};

// The order of the tables counts too, because the whole schema is compared as one text. Line
// breaks between the literals do not, since the compiler joins them, and capitals do not, since
// both sides are put in lower case.
const TabelaEsperada kDatabase[] = {
    {"transacao", "codigo integer, descricao text(100), primary key(codigo)"},
    {"plano", "codigo integer, descricao text(100), acrescimo real default 0, desconto real default 0, primary "
              "key(codigo)"},
    {"produto",
     "produto integer, alterar_preco text(1) default 'S', descricao text(100), ean13 text(015), referencia text(020), "
     "medida text(020), grupo text(030), subgrupo text(030), marca text(030), peso real default 0, valor real default "
     "0, custo real default 0, desconto_maximo real default 0, estoque integer default 0, aplicacao text(255), primary "
     "key(produto)"},
    {"cliente",
     "cliente integer, bloqueado text(001), razao text(050), fantasia text(050), cnpj text(018), cpf text(014), ie "
     "text(014), endereco text(050), numero text(006), complemento text(050), bairro text(030), cidade text(030), uf "
     "text(002), ddd text(004), fone text(010), fax text(010), ddd_celular text(004), celular text(015), email "
     "text(200), contato text(050), anotacao text(100), transacao integer default 0, formapgto integer default 0, "
     "especie integer default 0, limite_credito real default 0, primary key(cliente)"},
    {"fatura", "cliente integer, fatura text(07), documento text(10), parcela text(05), especie text(20), emissao "
               "date, valor real default 0, vencimento date, juros_mora real default 0, multa real default 0, "
               "descontos real default 0, valor_receber real default 0, historico text(100), anotacao text(100)"},
    {"cheque", "codigo integer, cliente integer, cheque text(10), banco text(30), agencia text(06), conta text(12), "
               "emissao date, valor real default 0, vencimento date, titular text(50), devolvido text(01) default "
               "'N', devolvido_data date, devolvido_motivo text(100), anotacao_cobranca text(100)"},
    {"grupo", "codigo integer, descricao text(50)"},
    {"marca", "codigo integer, descricao text(50)"},
    {"especie", "codigo integer, descricao text(50)"},
};

// Some defaults of config are taken from the deployment's ANDROID settings when the file is built.
// This list therefore describes a file built before the test changes those settings.
const TabelaEsperada kVenda[] = {
    {"venda", "numero integer not null, vendedor integer default 1, transmitido text(1) default 'N', emissao date, "
              "cliente integer default 1, cliente_nome text(100), transacao integer default 1, transacao_nome "
              "text(100), plano integer default 1, plano_nome text(100), especie integer default 1, especie_nome "
              "text(100), produto real default 0, desconto real default 0, total real default 0, peso real default "
              "0, anotacao text(255) default '', ddd_celular text(004), celular text(010), email text(200), primary "
              "key(numero)"},
    {"venda_item",
     "numero integer not null, item integer not null, produto integer not null, ean13 text(15), descricao text(100) "
     "not null, marca text(020), medida text(020), quantidade real default 1, valor real default 0, desconto real "
     "default 0, percentual real default 0, comissao real default 0, total real default 0, precotabela real default "
     "0, descontomaximo real default 0, custo real default 0, peso real default 0, anotacao text(255) default '', "
     "primary key(numero,produto)"},
    {"config",
     "empresa integer default 1, razao text(100) default 'nome da empresa', cnpj text(18), ie text(14), endereco "
     "text(100) default 'endereco da empresa', numero text(010) default '000', bairro text(050) default 'bairro da "
     "empresa', cidade text(050) default 'cidade da empresa', uf text(002) default 'SP', ddd text(003) default '011', "
     "fone text(012) default '08009000', email text(200) default 'email da empresa', site text(100) default 'site da "
     "empresa', vendedor integer default 1, nome text(050) default 'nome vendedor', vendedor_email text(100) default "
     "'email', ftp text(020) default '', porta integer default 21, usuario text(020) default '', senha text(020) "
     "default '', pasta text(020) default '', dias integer default 1, atualizacao date, smtp text(100) default '', "
     "smtp_usuario text(100) default '', smtp_senha text(050) default '', smtp_porta text(004) default '465', "
     "smtp_ssl text(001) default 'N', enviar_sms_faturamento text(001) default 'N', enviar_sms_administrador "
     "text(001) default 'N', enviar_sms_supervisor text(001) default 'N', enviar_sms_cliente text(001) default 'N', "
     "enviar_email_faturamento text(001) default 'N', enviar_email_cliente text(001) default 'N', "
     "enviar_email_administrador text(001) default 'N', enviar_email_supervisor text(001) default 'N', "
     "faturamento_ddd text(003) default '011', faturamento_fone text(015), faturamento_email text(100), "
     "supervisor_ddd text(003) default '011', supervisor_fone text(015), supervisor_email text(100), "
     "administrador_ddd text(003) default '011', administrador_fone text(015), administrador_email text(200)"},
};

} // namespace

// Builds the files of a salesperson of company 1 and returns their paths. The name depends on the
// salesperson's code, so a second call with the same code writes over the same file.
class AndroidFiles : public AndroidDbTest
{
protected:
    VendedorAndroid vendedor(int codigo)
    {
        // Searches the list the program itself offers for company 1. ADD_FAILURE marks the test as
        // failed but does not stop it, so an empty record is returned for a code that is not
        // listed.
        for (const VendedorAndroid &v : VendedoresAndroid(dm.CONEXAO, 1))
            if (v.vendedor == codigo)
                return v;
        ADD_FAILURE() << "vendedor fora da lista: " << codigo;
        return {};
    }
    QString database(int codigo)
    {
        // The work folder must be there before a file can be created in it.
        android::CriarPastaTrabalho();
        const QString arquivo = pasta() + android::NomeDatabase(codigo);
        // A fixed day stands for today, so that which instalments are overdue, and their interest,
        // do not depend on the date of the run.
        GerarDatabaseAndroid(dm.CONEXAO, 1, vendedor(codigo), arquivo, vendas_android::kHoje);
        return arquivo;
    }
    QString venda(int codigo)
    {
        android::CriarPastaTrabalho();
        const QString arquivo = pasta() + android::NomeVenda(codigo);
        // Needs company 1 in the database, because the result is dereferenced at once. The
        // installation's defaults are read again on each call, so a setting changed just before
        // shows in the next file.
        GerarVendaAndroid(arquivo, *EmpresaDoAndroid(dm.CONEXAO, 1), vendedor(codigo),
                          PadroesConfigAndroid::daInstalacao(), vendas_android::kHoje);
        return arquivo;
    }
};

TEST_F(AndroidFiles, TablesAreTheAppsToTheColumnInTheCommandLineTool)
{
    // Both files are complete before the sqlite3 program opens them, so they are checked from
    // outside the process that wrote them.
    const QString db = database(12), vd = venda(12);
    // saida gives an empty text when the program cannot be run, and the test is then skipped
    // instead of failed.
    const QString esquema = saida(QStringLiteral("sqlite3"), {db, QStringLiteral(".schema")});
    if (esquema.isEmpty())
        GTEST_SKIP() << "sqlite3 não está instalado";
    // Taking the tables as a generic reference keeps the array type, so the range loop knows the
    // size of both kDatabase and kVenda; a plain pointer would lose it.
    const auto conferir = [](const QString &arquivo, const auto &tabelas) {
        QString texto;
        for (const TabelaEsperada &t : tabelas) {
            SCOPED_TRACE(t.nome);
            // Builds up the text .schema prints for these tables, one statement to a line and in
            // the order of the array.
            texto += QStringLiteral("CREATE TABLE %1 (%2);\n").arg(QLatin1String(t.nome), QString::fromUtf8(t.colunas));
            const QString info = saida(QStringLiteral("sqlite3"),
                                       {arquivo, QStringLiteral("pragma table_info(%1)").arg(QLatin1String(t.nome))});
            // the tool writes the type names it knows in capitals
            EXPECT_EQ(info.trimmed().toLower().split(QLatin1Char('\n')),
                      colunasEsperadas(QString::fromUtf8(t.colunas).toLower()));
        }
        // The loop looks up the expected tables by name and would not notice an extra one;
        // comparing the whole schema does.
        EXPECT_EQ(saida(QStringLiteral("sqlite3"), {arquivo, QStringLiteral(".schema")}).toLower(), texto.toLower());
    };
    conferir(db, kDatabase);
    conferir(vd, kVenda);
    // The file holds customer data, so neither the group nor other users may read it.
    EXPECT_EQ(QFileInfo(db).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);

    // the deployment's defaults go in as they are, quotes and all
    Deployment::current().setValue(QStringLiteral("ANDROID/FTP"), QStringLiteral("ftp.d'oeste.com.br"));
    // The password setting is kept sealed, and the build opens it before writing it as a column
    // default.
    Deployment::current().setValue(QStringLiteral("ANDROID/SENHA"), Deployment::current().seal(QStringLiteral("abc123xyz")));
    // Built after the settings were changed, and for salesperson 13, whose sales file does not
    // exist yet.
    venda(13);
    const QString config = saida(QStringLiteral("sqlite3"), {pasta() + android::NomeVenda(13),
                                                             QStringLiteral("select name, dflt_value from "
                                                                            "pragma_table_info('config') where name in "
                                                                            "('ftp','senha','usuario')")});
    // dflt_value is the SQL literal and not its value: the quotes around it are part of the
    // answer, and the apostrophe inside the host name is doubled. The rows follow the order of the
    // columns in the table, usuario before senha, not that of the names in the select.
    EXPECT_EQ(config, QStringLiteral("ftp|'ftp.d''oeste.com.br'\nusuario|''\nsenha|'abc123xyz'\n"));
}

// The two salespeople differ in the customers they see and in their price table, so each file is
// read against the other. The overdue instalment shows the interest: 10.4 plus 2 percent is
// 10.608, stored as 10.61. The 1 in multa is passed on in its own column and does not enter that
// amount. The selects state no order, so the expected lists also rest on the order in which SQLite
// returns the rows.
TEST_F(AndroidFiles, EachSalespersonGetsHisRowsPricedByHisTable)
{
    const QString db12 = database(12), db13 = database(13);
    // own customers only (12) or all the active ones (13)
    EXPECT_EQ(linhasSqlite(db12, QStringLiteral("select cliente, razao, fone, fax, cidade, uf, ie, limite_credito, "
                                                "transacao, especie from cliente")),
              QStringList{QStringLiteral("10|MERCADO DOESTE|41333344 | |CURITIBA|PR||500|1|0")});
    EXPECT_EQ(linhasSqlite(db13, QStringLiteral("select cliente from cliente")),
              (QStringList{QStringLiteral("10"), QStringLiteral("20")}));
    // open instalments of orders: overdue with its interest once, the
    // next as it stands, the paid one and the one of no order left out
    EXPECT_EQ(linhasSqlite(db12, QStringLiteral("select cliente, fatura, documento, parcela, especie, emissao, valor, "
                                                "vencimento, juros_mora, multa, valor_receber, historico from fatura")),
              (QStringList{QStringLiteral("10|11|T-500|1/3|BOLETO|2026-11-10|10.4|2026-12-10|2|1|10.61|PEDIDO 500"),
                           QStringLiteral("10|12|T-500|2/3|BOLETO|2026-11-10|10.4|2027-01-10|2|1|10.4|PEDIDO 500")}));
    // Invoice 21 is found here and not in the file of 12; the file of 13 is also the one that
    // holds customer 20.
    EXPECT_EQ(linhasSqlite(db13, QStringLiteral("select fatura from fatura")),
              (QStringList{QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("21")}));
    EXPECT_EQ(linhasSqlite(db12, QStringLiteral("select codigo, cliente, banco from cheque")),
              QStringList{QStringLiteral("1|10|BRADESCO")});
    // Cheque 1 was not returned, so its reason is empty, while cheque 2 carries 'S' and its
    // reason.
    EXPECT_EQ(linhasSqlite(db13, QStringLiteral("select codigo, devolvido, devolvido_motivo from cheque")),
              (QStringList{QStringLiteral("1|N|"), QStringLiteral("2|S|SEM FUNDOS")}));
    // products with every classification row, priced +10 % and -10 %
    EXPECT_EQ(linhasSqlite(db12, QStringLiteral("select produto, alterar_preco, descricao, ean13, referencia, medida, "
                                                "grupo, subgrupo, marca, peso, valor, custo, estoque from produto")),
              (QStringList{QStringLiteral("101|S|COPO DAGUA|7891000001019|REF1|UNIDADE|BEBIDAS|REFRIGERANTE|ACME|"
                                          "1.234|11|4|0"),
                           QStringLiteral("102|S|PRODUTO 102|7891000001019||UNIDADE|BEBIDAS|REFRIGERANTE|ACME|"
                                          "1.234|11|4|100")}));
    // Both products start from a price of 10: 12 receives 11 with his +10 percent and 13 receives
    // 9 with his -10 percent.
    EXPECT_EQ(linhasSqlite(db13, QStringLiteral("select produto, valor from produto")),
              (QStringList{QStringLiteral("101|9"), QStringLiteral("102|9")}));
    for (const char *sql : {"select * from transacao", "select * from plano", "select * from grupo",
                            "select * from marca", "select * from especie"})
        EXPECT_EQ(linhasSqlite(db12, QString::fromLatin1(sql)).size(), 1) << sql;
    // The loop above counts rows; this reads the content of one of those tables.
    EXPECT_EQ(linhasSqlite(db12, QStringLiteral("select * from marca")), QStringList{QStringLiteral("1|ACME")});

    // the config row of the phone, the FTP password opened for it
    exec(QStringLiteral("UPDATE EMPRESA SET FTPIP = '10.0.0.5', FTPPORTA = 2121, FTPUSUARIO = 'vendas', "
                        "FTPPASTA = 'android/', FTPSENHA = '%1' WHERE EMPRESA = 1")
             .arg(Deployment::current().seal(QStringLiteral("s3nh@-ftp"))));
    // Built again after the UPDATE, because the FTP data is copied from the company's row at the
    // time of the build.
    const QString vd = venda(12);
    // The password sealed in EMPRESA arrives opened in the phone's file. atualizacao is written as
    // dd/MM/yyyy, unlike the dates in the invoices, which are yyyy-MM-dd. linhasSqlite does not
    // trim, so the single blanks in smtp and smtp_porta are part of the expected row.
    EXPECT_EQ(linhasSqlite(vd, QStringLiteral("select empresa, razao, fone, ddd, vendedor, nome, ftp, porta, usuario, "
                                              "senha, pasta, dias, atualizacao, smtp, smtp_porta, faturamento_email, "
                                              "supervisor_fone, supervisor_ddd, administrador_ddd, vendedor_email "
                                              "from config")),
              QStringList{QStringLiteral("1|LOJA TESTE LTDA|3221111|41|12|BRUNO|10.0.0.5|2121|vendas|s3nh@-ftp|"
                                         "android/|1|17/12/2026| | |fat@loja.com.br|41999990000|||email")});
    // The sales table goes out without rows, unlike config, which already has its own.
    EXPECT_TRUE(linhasSqlite(vd, QStringLiteral("select * from venda")).isEmpty());

    // a build over the file again empties each table first
    database(12);
    // Still 2 products after the second build. produto has a primary key, so rows left over from
    // the first build would collide with the same codes being written again.
    EXPECT_EQ(linhasSqlite(db12, QStringLiteral("select count(*) from produto")), QStringList{QStringLiteral("2")});
}

// Nothing marked for the phone is a matter for a warning, not a reason to stop: the three notices
// arrive through the aviso callback and the build still writes the products and returns its
// counts.
TEST_F(AndroidFiles, ACompanyWithNothingForThePhoneIsToldSo)
{
    QStringList avisos;
    ProgressoDatabaseAndroid p;
    p.aviso = [&](const QString &a) { avisos << a; };
    // Starts at a value no progress call can give, so a callback that is not called for the
    // products is told apart from one that reports zero.
    int ultimo = -1;
    p.andamento = [&](const QString &rotulo, int feitos, int total) {
        // Progress is reported for several tables, and the label picks out the products of
        // salesperson 12. Done and total are packed into one number, so the last call, 2 of 2,
        // gives 2 x 100 + 2 = 202.
        if (rotulo.startsWith(QStringLiteral("Processando produto[12]:")))
            ultimo = feitos * 100 + total;
    };
    android::CriarPastaTrabalho();
    // SFV is set to 'N' in every row of the three tables, which leaves each of them without a
    // single selected entry.
    exec(QStringLiteral("UPDATE TRANSACAO SET SFV = 'N'"));
    exec(QStringLiteral("UPDATE FORMAPGTO SET SFV = 'N'"));
    exec(QStringLiteral("UPDATE ESPECIE SET SFV = 'N'"));
    // The name n hides the fixture's helper n(sql) for the rest of this test.
    const ContagemDatabaseAndroid n =
        GerarDatabaseAndroid(dm.CONEXAO, 1, vendedor(12), pasta() + QStringLiteral("x.db"), vendas_android::kHoje, p);
    // The order is compared as well: transactions, then forms of payment, then financial kinds.
    EXPECT_EQ(avisos, (QStringList{QStringLiteral("Erro: Nenhuma transação foi selecionada !"),
                                   QStringLiteral("Erro: Nenhuma forma de pagamento foi selecionada !"),
                                   QStringLiteral("Erro: Nenhuma espécie financeira foi selecionada !")}));
    EXPECT_EQ(n.produtos, 2);
    // The last report must reach the total, so a progress display ends full.
    EXPECT_EQ(ultimo, 202);
    // the list is the working company's
    EXPECT_EQ(VendedoresAndroid(dm.CONEXAO, 2).size(), 1u);
    // 50 is the percentage of company 2's salesperson; the two of company 1 used above have 10 and
    // -10, so this record cannot be one of theirs.
    EXPECT_EQ(VendedoresAndroid(dm.CONEXAO, 2).front().indexador, Decimal(50));
}
