/*
 * Turns a text file into accounts of a company's chart, in two separate stages.
 * LerArquivoImportacao decodes and checks the lines in memory and stops at the first bad one;
 * ImportarPlano then updates or inserts the accounts in a single transaction. The form joins the
 * two: it checks the company and the file, shows the progress, and passes a callback through which
 * the user can cancel. Cancelling and database errors come back to the form as exceptions, after
 * which it tells the user how the import ended.
 */
#include "chart_import.h"

#include "chart_codes.h"
#include "chart_copy_forms.h"
#include "chart_data.h"

#include "core/config/deployment.h"
#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/data/query.h"
#include "core/encoding/win1252.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace PlanoContas {

namespace {

// the file's text: UTF-8 when it reads as UTF-8, else Windows-1252
QString textoDoArquivo(const QByteArray &conteudo)
{
    QByteArray bytes = conteudo;
    // Left in place, these bytes would stand before a leading "|" when the text is read as
    // Windows-1252, and CampoImportacao would count the fields of the first line differently.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoding happens in the conversion to QString, so hasError() is asked after it. One
    // invalid sequence sends the whole file, not just its line, to Windows-1252.
    const QString texto = utf8(bytes);
    return utf8.hasError() ? win1252::decode(bytes) : texto;
}

bool codigoPontuado(const QString &conta)
{
    // "1" and "1.1.01" match; "1..1", ".1" and "1." do not.
    static const QRegularExpression forma(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
    return forma.match(conta).hasMatch();
}

// what is wrong with the line (empty: nothing)
QString conferir(const QString &texto, LinhaImportacao &l)
{
    // The checks fill l as they go and stop at the first fault, so l is complete only when the
    // answer is empty.
    const QString campo2 = CampoImportacao(texto, 2);
    bool inteiro = false;
    // Just the flag is used. An empty or missing field 2 fails here too, as does a number beyond
    // 64 bits.
    campo2.toLongLong(&inteiro);
    if (!inteiro)
        return QStringLiteral("O CAMPO 2 (\"%1\") NÃO É UM NÚMERO INTEIRO").arg(campo2);
    l.conta = CampoImportacao(texto, 3);
    if (l.conta.isEmpty())
        return QStringLiteral("FALTA O CÓDIGO DA CONTA (CAMPO 3)");
    if (!codigoPontuado(l.conta))
        return QStringLiteral("O CÓDIGO DA CONTA \"%1\" NÃO ESTÁ NA FORMA 1.1.01").arg(l.conta);
    if (l.conta.size() > 40)
        return QStringLiteral("O CÓDIGO DA CONTA \"%1\" TEM MAIS DE 40 CARACTERES").arg(l.conta);
    l.descricao = CampoImportacao(texto, 4);
    if (l.descricao.isEmpty())
        return QStringLiteral("FALTA O NOME DA CONTA %1 (CAMPO 4)").arg(l.conta);
    if (l.descricao.size() > 100)
        return QStringLiteral("O NOME DA CONTA %1 TEM MAIS DE 100 CARACTERES").arg(l.conta);
    const QString tipo = CampoImportacao(texto, 5);
    l.lancto = MarcaLancamento(tipo);
    if (l.lancto.isEmpty())
        return QStringLiteral("O TIPO DA CONTA %1 (\"%2\") NÃO É A (ANALÍTICA) NEM S (SINTÉTICA)").arg(l.conta, tipo);
    return QString();
}

} // namespace

QString CampoImportacao(const QString &linha, int n)
{
    // Empty parts are kept, so "||" still holds a field's place. Field 3 of "7|5|1.1|CAIXA|A" is
    // part 2, "1.1"; in "|x|7|5|1.1|CAIXA|A" part 0 is the empty text before the first bar and
    // part 1 is "x", so field 3 is part 4, again "1.1".
    const QStringList partes = linha.split(QLatin1Char('|'));
    // a leading "|" opens nothing, and the text after it is skipped
    const int indice = linha.startsWith(QLatin1Char('|')) ? n + 1 : n - 1;
    return n >= 1 && indice < partes.size() ? partes[indice].trimmed() : QString();
}

ArquivoImportacao LerArquivoImportacao(const QByteArray &conteudo)
{
    ArquivoImportacao a;
    const QStringList linhas = textoDoArquivo(conteudo).split(QLatin1Char('\n'));
    for (int i = 0; i < linhas.size(); ++i) {
        QString texto = linhas[i];
        if (texto.endsWith(QLatin1Char('\r')))
            texto.chop(1);
        if (texto.trimmed().isEmpty())
            continue;
        LinhaImportacao l;
        // Blank lines are counted too, so the number in the message is the one a text editor
        // shows.
        l.linha = i + 1;
        const QString erro = conferir(texto, l);
        if (!erro.isEmpty()) {
            a.contas.clear();
            // The number goes in first and the message last, so that a "%1" in the file's own text
            // is not taken for a place to fill.
            a.erro = AvisoLinhaInvalida.arg(l.linha).arg(erro);
            return a;
        }
        a.contas.push_back(l);
    }
    if (a.contas.empty())
        a.erro = AvisoArquivoVazio;
    return a;
}

ResultadoImportacao ImportarPlano(Connection &c, int empresa, const std::vector<LinhaImportacao> &contas,
                                  const ProgressoImportacao &progresso)
{
    ResultadoImportacao r;
    // Opened before the generator is moved and before the first write; an exception on the way
    // skips the commit, and the accounts written so far are undone.
    TransactionScope tx(c);
    AjustarGeradorPlano(c);
    const QDate hoje = QDate::currentDate();
    ::Query procurar(&c);
    procurar.setSQL(QStringLiteral("select codigo from plano_contas where empresa = :empresa and conta = :conta"));
    ::Query atualizar(&c);
    atualizar.setSQL(QStringLiteral("UPDATE PLANO_CONTAS SET ATIVA = 'S', DESCRICAO = :DESCRICAO, LANCTO = :LANCTO, "
                                    "TIPO = 'D', ABERTURA = :ABERTURA WHERE EMPRESA = :EMPRESA AND CONTA = :CONTA"));
    ::Query incluir(&c);
    incluir.setSQL(QStringLiteral("INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
                                  "VALUES (:EMPRESA, :CODIGO, :CONTA, :ABERTURA, 'S', 'D', :LANCTO, :DESCRICAO)"));
    const int total = int(contas.size());
    for (int i = 0; i < total; ++i) {
        const LinhaImportacao &l = contas[size_t(i)];
        // The search also sees rows written earlier in this import: a code that stands twice in
        // the file is inserted, then updated, so the later line wins and both counts go up by one.
        procurar.Close();
        procurar.setParam(QStringLiteral("empresa"), empresa);
        procurar.setParam(QStringLiteral("conta"), l.conta);
        procurar.Open();
        const bool existe = !procurar.IsEmpty();
        procurar.Close();
        ::Query &q = existe ? atualizar : incluir;
        q.setParam(QStringLiteral("EMPRESA"), empresa);
        q.setParam(QStringLiteral("CONTA"), l.conta);
        q.setParam(QStringLiteral("DESCRICAO"), l.descricao);
        q.setParam(QStringLiteral("LANCTO"), l.lancto);
        q.setParam(QStringLiteral("ABERTURA"), hoje);
        // CODIGO is a parameter of the INSERT alone; an existing account uses up no generator
        // value.
        if (!existe)
            q.setParam(QStringLiteral("CODIGO"), ProximoCodigo(c));
        q.ExecSQL();
        ++(existe ? r.atualizadas : r.incluidas);
        // Also called after the last account, still before the commit, so a cancel at that point
        // undoes the whole import.
        AvancarImportacao(progresso, i + 1, total);
    }
    tx.commit();
    return r;
}

} // namespace PlanoContas

namespace {
Connection &conexaoPadrao(Connection *c)
{
    // The form keeps a reference, which cannot be null, so a missing connection has to stop its
    // construction here.
    if (c)
        return *c;
    if (!VIVudorov)
        throw std::logic_error("importação do plano sem conexão: o módulo de dados principal não foi criado");
    return VIVudorov->CONEXAO;
}
} // namespace

TfrmImportar_PlanoContas::TfrmImportar_PlanoContas(Connection *conexao, QWidget *parent)
    : Form(parent), conexao_(conexaoPadrao(conexao))
{
    setObjectName(QStringLiteral("TfrmImportar_PlanoContas"));
    setCaption(QStringLiteral("Importação de dados"));
    setNavigationKeys(true);
    txtEmpresa = new QLineEdit(QString::number(EmpresaAtual), this);
    txtEmpresa->setObjectName(QStringLiteral("txtEmpresa"));
    txtArquivo = new QLineEdit(QStringLiteral("c:\\plano.txt"), this);
    txtArquivo->setObjectName(QStringLiteral("txtArquivo"));
    txtArquivo->setMinimumWidth(320);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    connect(btnOK, &QPushButton::clicked, this, [this] { Importar(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { Close(); });

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Empresa"), txtEmpresa);
    campos->addRow(QStringLiteral("Arquivo"), txtArquivo);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btnSair);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botoes);
}

QString TfrmImportar_PlanoContas::CaminhoArquivo() const
{
    const QString nome = txtArquivo->text().trimmed();
    return Deployment::current().mapTypedPath(nome);
}

void TfrmImportar_PlanoContas::Importar()
{
    using namespace PlanoContas;
    bool ok = false;
    const int empresa = txtEmpresa->text().trimmed().toInt(&ok);
    if (!ok) {
        Dialogs::Warning(AvisoEmpresaInvalida);
        txtEmpresa->setFocus();
        return;
    }
    {
        ::Query q(&conexao_);
        q.setSQL(QStringLiteral("SELECT RAZAO FROM EMPRESA WHERE EMPRESA = :EMPRESA"));
        q.setParam(QStringLiteral("EMPRESA"), empresa);
        q.Open();
        if (q.IsEmpty()) {
            Dialogs::Warning(AvisoEmpresaNaoEncontrada);
            txtEmpresa->setFocus();
            return;
        }
    }
    const QString caminho = CaminhoArquivo();
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile()) {
        Dialogs::Warning(AvisoArquivoNaoEncontrado);
        txtArquivo->setFocus();
        return;
    }
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        Dialogs::Error(AvisoArquivoIlegivel.arg(txtArquivo->text().trimmed()));
        return;
    }
    const ArquivoImportacao lido = LerArquivoImportacao(arquivo.readAll());
    arquivo.close();
    if (!lido.erro.isEmpty()) {
        Dialogs::Warning(lido.erro);
        return;
    }

    QProgressDialog progresso(QStringLiteral("Importando o plano de contas..."), QStringLiteral("Cancelar"), 0,
                              int(lido.contas.size()), this);
    progresso.setObjectName(QStringLiteral("pgImportacao"));
    // Keeps input from the form behind while processEvents runs in the callback, so that OK cannot
    // start a second import during the first.
    progresso.setWindowModality(Qt::WindowModal);
    progresso.setMinimumDuration(500);
    bool cancelada = false;
    QString erro;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        ImportarPlano(conexao_, empresa, lido.contas, [&](int feitas, int total) {
            progresso.setValue(feitas);
            progresso.setLabelText(QStringLiteral("%1 de %2 contas").arg(feitas).arg(total));
            QCoreApplication::processEvents();
            // False makes ImportarPlano end with ImportacaoCancelada, caught below.
            return !progresso.wasCanceled();
        });
    } catch (const ImportacaoCancelada &) {
        cancelada = true;
    } catch (const DbError &e) {
        erro = e.message();
    }
    // The messages wait until the transaction is over, the cursor is back and the progress window
    // is reset, so that none opens under the wait cursor.
    QApplication::restoreOverrideCursor();
    progresso.reset();
    if (cancelada)
        Dialogs::Warning(AvisoImportacaoCancelada);
    else if (!erro.isEmpty())
        Dialogs::Error(AvisoImportacaoDesfeita.arg(erro));
    else
        Dialogs::Information(AvisoImportacaoConcluida);
}
