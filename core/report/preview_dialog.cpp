#include "preview_dialog.h"

#include "page_renderer.h"
#include "pdf_export.h"
#include "print_output.h"
#include "print_progress.h"
#include "report_file.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

PreviewDialog::EmailHandler &emailHandler()
{
    static PreviewDialog::EmailHandler h;
    return h;
}

PreviewDialog::ErrorHandler &errorHandler()
{
    static PreviewDialog::ErrorHandler h = [](QWidget *parent, const QString &m) {
        QMessageBox::warning(parent, QStringLiteral("Atenção"), m);
    };
    return h;
}

constexpr double MmPorPolegada = 25.4;

// the attachment's name, from the report's title: letters (accented too),
// digits, blanks, "-" and "_" stay, anything else becomes "_"
QString nomeArquivoPdf(const QString &titulo)
{
    QString nome;
    for (const QChar c : titulo.simplified().left(80))
        nome += (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_'))
                    ? c
                    : QLatin1Char('_');
    nome = nome.trimmed();
    return (nome.isEmpty() ? QStringLiteral("relatorio") : nome) + QStringLiteral(".pdf");
}

} // namespace

// The page on paper, drawn at the zoom over the screen's resolution.
class PreviewPageView : public QWidget
{
public:
    explicit PreviewPageView(PreviewDialog *owner) : QWidget(owner), owner_(owner)
    {
        setObjectName(QStringLiteral("pnlPagina"));
        setAutoFillBackground(false);
    }

    RenderOptions opcoes;

    QSizeF paperInches() const
    {
        const ReportDocument &doc = owner_->documento();
        const QSizeF g = tamanhoGradePolegadas(doc);
        const MargensRelatorio &m = doc.settings.Margens;
        return QSizeF(g.width() + (m.Left + m.Right) / MmPorPolegada,
                      g.height() + (m.Top + m.Bottom) / MmPorPolegada);
    }
    double pixelsPorPolegada() const { return logicalDpiX() * owner_->zoom() / 100.0; }

    QSize sizeHint() const override
    {
        const QSizeF in = paperInches();
        const double ppi = pixelsPorPolegada();
        return QSize(int(in.width() * ppi) + 2 * Borda, int(in.height() * ppi) + 2 * Borda);
    }

    void atualizar()
    {
        resize(sizeHint());
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        const ReportDocument &doc = owner_->documento();
        const double ppi = pixelsPorPolegada();
        const QSizeF in = paperInches();
        const QRectF paper(Borda, Borda, in.width() * ppi, in.height() * ppi);
        p.fillRect(paper.translated(4, 4), QColor(64, 64, 64));
        p.fillRect(paper, doc.settings.OpcoesPreview.CorPapel);
        const MargensRelatorio &m = doc.settings.Margens;
        const QSizeF g = tamanhoGradePolegadas(doc);
        const QRectF grid(paper.left() + m.Left / MmPorPolegada * ppi, paper.top() + m.Top / MmPorPolegada * ppi,
                          g.width() * ppi, g.height() * ppi);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setClipRect(paper);
        opcoes.letra = doc.settings.OpcoesPreview.CorLetra;
        desenharPagina(p, doc, owner_->paginaAtual() - 1, grid, opcoes);
    }

private:
    static constexpr int Borda = 12;
    PreviewDialog *owner_;
};

namespace {

QToolButton *botao(QWidget *parent, QLayout *layout, const char *name, const QString &text, const QString &tip,
                   QStyle::StandardPixmap icon)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(tip);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::TabFocus);
    layout->addWidget(b);
    return b;
}

} // namespace

PreviewDialog::PreviewDialog(const ReportDocument &doc, QWidget *parent) : QDialog(parent), doc_(doc)
{
    setObjectName(QStringLiteral("Preview"));
    const OpcoesPreviewRelatorio &op = doc_.settings.OpcoesPreview;
    setWindowTitle(op.CaptionPreview.isEmpty() ? QStringLiteral("Preview") : op.CaptionPreview);
    setModal(true);
    zoom_ = std::clamp(op.PreviewZoom, 10, 400);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    auto *bar = new QHBoxLayout;
    bar->setSpacing(2);
    root->addLayout(bar);

    auto *b = botao(this, bar, "btnPrimeira", QString(), QStringLiteral("Primeira página (Ctrl+Home)"),
                    QStyle::SP_MediaSkipBackward);
    connect(b, &QToolButton::clicked, this, [this] { primeiraPagina(); });
    b = botao(this, bar, "btnAnterior", QString(), QStringLiteral("Página anterior (PgUp)"),
              QStyle::SP_MediaSeekBackward);
    connect(b, &QToolButton::clicked, this, [this] { paginaAnterior(); });
    txtPagina_ = new QSpinBox(this);
    txtPagina_->setObjectName(QStringLiteral("txtPagina"));
    txtPagina_->setToolTip(QStringLiteral("Página"));
    bar->addWidget(txtPagina_);
    lblPaginas_ = new QLabel(this);
    lblPaginas_->setObjectName(QStringLiteral("lblPaginas"));
    bar->addWidget(lblPaginas_);
    b = botao(this, bar, "btnProxima", QString(), QStringLiteral("Próxima página (PgDn)"),
              QStyle::SP_MediaSeekForward);
    connect(b, &QToolButton::clicked, this, [this] { proximaPagina(); });
    b = botao(this, bar, "btnUltima", QString(), QStringLiteral("Última página (Ctrl+End)"),
              QStyle::SP_MediaSkipForward);
    connect(b, &QToolButton::clicked, this, [this] { ultimaPagina(); });

    bar->addSpacing(8);
    txtZoom_ = new QSpinBox(this);
    txtZoom_->setObjectName(QStringLiteral("txtZoom"));
    txtZoom_->setRange(10, 400);
    txtZoom_->setSingleStep(10);
    txtZoom_->setSuffix(QStringLiteral(" %"));
    txtZoom_->setToolTip(QStringLiteral("Zoom"));
    txtZoom_->setValue(zoom_);
    bar->addWidget(txtZoom_);
    connect(txtZoom_, &QSpinBox::valueChanged, this, [this](int v) {
        if (v != zoom_)
            setZoom(v);
    });

    bar->addSpacing(8);
    txtProcurar_ = new QLineEdit(this);
    txtProcurar_->setObjectName(QStringLiteral("txtProcurar"));
    txtProcurar_->setPlaceholderText(QStringLiteral("Procurar"));
    txtProcurar_->setMaximumWidth(180);
    bar->addWidget(txtProcurar_);
    auto *btnProcurar = botao(this, bar, "btnProcurar", QStringLiteral("Procurar"),
                              QStringLiteral("Procurar o texto (F3: próxima ocorrência)"),
                              QStyle::SP_FileDialogContentsView);
    connect(btnProcurar, &QToolButton::clicked, this, [this] { onProcurar(); });

    bar->addSpacing(8);
    auto *btnImprimir = botao(this, bar, "btnImprimir", QStringLiteral("Imprimir"),
                              QStringLiteral("Imprimir (Ctrl+P)"), QStyle::SP_DialogApplyButton);
    connect(btnImprimir, &QToolButton::clicked, this, [this] { onImprimir(); });
    auto *btnConfigurar = botao(this, bar, "btnConfigurar", QStringLiteral("Configurar"),
                                QStringLiteral("Configurar a impressora e o papel"), QStyle::SP_FileDialogDetailedView);
    connect(btnConfigurar, &QToolButton::clicked, this, [this] { onConfigurar(); });
    auto *btnSalvar = botao(this, bar, "btnSalvar", QStringLiteral("Salvar"),
                            QStringLiteral("Salvar o relatório em arquivo"), QStyle::SP_DialogSaveButton);
    connect(btnSalvar, &QToolButton::clicked, this, [this] { onSalvar(); });
    auto *btnCarregar = botao(this, bar, "btnCarregar", QStringLiteral("Abrir"),
                              QStringLiteral("Abrir um relatório salvo"), QStyle::SP_DialogOpenButton);
    connect(btnCarregar, &QToolButton::clicked, this, [this] { onCarregar(); });
    auto *btnPDF = botao(this, bar, "btnPDF", QStringLiteral("PDF"), QStringLiteral("Gerar arquivo PDF"),
                         QStyle::SP_FileIcon);
    connect(btnPDF, &QToolButton::clicked, this, [this] { onPDF(); });
    btnEmail_ = botao(this, bar, "btnEmail", QStringLiteral("E-mail"), QString(), QStyle::SP_ArrowRight);
    connect(btnEmail_, &QToolButton::clicked, this, [this] { onEmail(); });
    if (emailHandler()) {
        btnEmail_->setToolTip(QStringLiteral("Enviar o relatório por e-mail (PDF anexo)"));
    } else {
        btnEmail_->setEnabled(false);
        btnEmail_->setToolTip(QStringLiteral("Envio por e-mail ainda não disponível nesta instalação"));
    }
    bar->addStretch(1);
    auto *btnFechar = botao(this, bar, "btnFechar", QStringLiteral("Fechar"), QStringLiteral("Fechar (Esc)"),
                            QStyle::SP_DialogCloseButton);
    connect(btnFechar, &QToolButton::clicked, this, &QDialog::accept);

    btnConfigurar->setVisible(op.BotaoSetup);
    btnImprimir->setVisible(op.BotaoImprimir);
    btnSalvar->setVisible(op.BotaoGravar);
    btnCarregar->setVisible(op.BotaoLer);
    btnProcurar->setVisible(op.BotaoProcurar);
    txtProcurar_->setVisible(op.BotaoProcurar);
    btnPDF->setVisible(op.BotaoPDF);
    btnEmail_->setVisible(op.BotaoEMAIL);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrPagina"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new PreviewPageView(this);
    scroll_->setWidget(view_);
    scroll_->setWidgetResizable(false);
    root->addWidget(scroll_, 1);

    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    root->addWidget(lblStatus_);

    connect(txtPagina_, &QSpinBox::valueChanged, this, [this](int v) {
        if (v != pagina_)
            irParaPagina(v);
    });

    resize(1024, 720);
    atualizar();
}

PreviewDialog::~PreviewDialog() = default;

void PreviewDialog::setEmailHandler(EmailHandler handler)
{
    emailHandler() = std::move(handler);
}

void PreviewDialog::setErrorHandler(ErrorHandler handler)
{
    errorHandler() = std::move(handler);
}

QString PreviewDialog::textoStatus() const
{
    return lblStatus_->text();
}

void PreviewDialog::atualizar()
{
    const int total = std::max(1, totalPaginas());
    pagina_ = std::clamp(pagina_, 1, total);
    {
        const QSignalBlocker block(txtPagina_);
        txtPagina_->setRange(1, total);
        txtPagina_->setValue(pagina_);
    }
    lblPaginas_->setText(QStringLiteral("de %1").arg(totalPaginas()));
    if (buscaPagina_ == 0 || ultimaBusca_.isEmpty())
        lblStatus_->setText(QStringLiteral("Página %1 de %2").arg(pagina_).arg(totalPaginas()));
    view_->opcoes.realces.clear();
    if (buscaPagina_ == pagina_)
        view_->opcoes.realces.push_back({buscaLinha_, buscaColuna_, int(ultimaBusca_.size())});
    view_->atualizar();
}

void PreviewDialog::irParaPagina(int n)
{
    n = std::clamp(n, 1, std::max(1, totalPaginas()));
    if (n == pagina_)
        return;
    pagina_ = n;
    atualizar();
    scroll_->verticalScrollBar()->setValue(0);
}

void PreviewDialog::setZoom(int percent)
{
    zoom_ = std::clamp(percent, 10, 400);
    {
        const QSignalBlocker block(txtZoom_);
        txtZoom_->setValue(zoom_);
    }
    atualizar();
}

bool PreviewDialog::procurar(const QString &texto)
{
    if (texto.isEmpty() || totalPaginas() == 0)
        return false;
    if (texto.compare(ultimaBusca_, Qt::CaseInsensitive) != 0) {
        ultimaBusca_ = texto;
        buscaPagina_ = 0;
    }
    // from just after the last match, or from the top of the page on show
    int p = buscaPagina_ ? buscaPagina_ : pagina_;
    int l = buscaPagina_ ? buscaLinha_ : 1;
    int c = buscaPagina_ ? buscaColuna_ : 0; // the match starts after column c
    const int total = totalPaginas();
    for (int step = 0; step <= total; ++step) {
        const ReportPage &page = doc_.pages[p - 1];
        for (; l <= page.lineCount(); ++l, c = 0) {
            const int at = page.text(l).indexOf(texto, c, Qt::CaseInsensitive);
            if (at >= 0) {
                buscaPagina_ = p;
                buscaLinha_ = l;
                buscaColuna_ = at + 1;
                lblStatus_->setText(QStringLiteral("\"%1\": página %2, linha %3").arg(texto).arg(p).arg(l));
                if (pagina_ != p)
                    pagina_ = p;
                atualizar();
                const double ppi = view_->pixelsPorPolegada();
                const double y = (doc_.settings.Margens.Top / 25.4 + (l - 1.0) / doc_.settings.linhasPorPolegada()) * ppi;
                scroll_->ensureVisible(0, int(y), 0, int(ppi));
                return true;
            }
        }
        p = p % total + 1;
        l = 1;
        c = 0;
    }
    buscaPagina_ = 0;
    atualizar();
    lblStatus_->setText(QStringLiteral("Texto \"%1\" não encontrado.").arg(texto));
    return false;
}

void PreviewDialog::salvar(const QString &caminho)
{
    ReportFile::salvar(doc_, caminho);
}

void PreviewDialog::carregar(const QString &caminho)
{
    ReportDocument lido = ReportFile::carregar(caminho);
    lido.settings.OpcoesPreview.PreviewZoom = zoom_;
    doc_ = std::move(lido);
    pagina_ = 1;
    buscaPagina_ = 0;
    ultimaBusca_.clear();
    printer_.reset();
    atualizar();
}

bool PreviewDialog::exportarPDF(const QString &caminho)
{
    ProgressoImpressao progresso(doc_.settings, 1, std::max(1, doc_.pageCount()), ProgressoImpressao::Destino::PDF,
                                 this);
    return ExportarPDF(doc_, caminho, progresso.antesDaPagina());
}

bool PreviewDialog::imprimir(QPrinter &printer)
{
    int first, last;
    paginasDaImpressora(doc_, printer, first, last);
    ProgressoImpressao progresso(doc_.settings, first, last, ProgressoImpressao::Destino::Impressora, this);
    return ImprimirNaImpressora(doc_, printer, progresso.antesDaPagina());
}

QImage PreviewDialog::imagemPagina() const
{
    return view_->grab().toImage();
}

void PreviewDialog::mostrarErro(const QString &mensagem)
{
    if (errorHandler())
        errorHandler()(this, mensagem);
}

void PreviewDialog::garantirImpressora()
{
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        prepararImpressora(*printer_, doc_.settings);
    }
}

void PreviewDialog::onImprimir()
{
    garantirImpressora();
    QPrintDialog dlg(printer_.get(), this);
    dlg.setWindowTitle(QStringLiteral("Imprimir"));
    dlg.setMinMax(1, std::max(1, totalPaginas()));
    dlg.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    if (dlg.exec() != QDialog::Accepted)
        return;
    if (printer_->printRange() == QPrinter::CurrentPage) {
        printer_->setPrintRange(QPrinter::PageRange);
        printer_->setFromTo(pagina_, pagina_);
    }
    try {
        imprimir(*printer_);
    } catch (const TextReportError &e) {
        mostrarErro(e.mensagem());
    }
}

void PreviewDialog::onConfigurar()
{
    garantirImpressora();
    QPageSetupDialog dlg(printer_.get(), this);
    dlg.setWindowTitle(QStringLiteral("Configurar impressão"));
    dlg.exec();
}

void PreviewDialog::onSalvar()
{
    const QString nome = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar relatório"),
                                                      QDir::home().filePath(QStringLiteral("relatorio.rtx")),
                                                      QStringLiteral("Relatório (*.rtx)"));
    if (nome.isEmpty())
        return;
    try {
        salvar(nome.endsWith(QLatin1String(".rtx"), Qt::CaseInsensitive) ? nome : nome + QStringLiteral(".rtx"));
    } catch (const TextReportError &e) {
        mostrarErro(e.mensagem());
    }
}

void PreviewDialog::onCarregar()
{
    const QString nome = QFileDialog::getOpenFileName(this, QStringLiteral("Abrir relatório"), QDir::homePath(),
                                                      QStringLiteral("Relatório (*.rtx)"));
    if (nome.isEmpty())
        return;
    try {
        carregar(nome);
    } catch (const TextReportError &e) {
        mostrarErro(e.mensagem());
    }
}

void PreviewDialog::onPDF()
{
    const QString nome = QFileDialog::getSaveFileName(this, QStringLiteral("Gerar PDF"),
                                                      QDir::home().filePath(QStringLiteral("relatorio.pdf")),
                                                      QStringLiteral("PDF (*.pdf)"));
    if (nome.isEmpty())
        return;
    try {
        exportarPDF(nome.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? nome : nome + QStringLiteral(".pdf"));
    } catch (const TextReportError &e) {
        mostrarErro(e.mensagem());
    }
}

void PreviewDialog::onEmail()
{
    if (!emailHandler())
        return;
    QTemporaryDir dir;
    if (!dir.isValid()) {
        mostrarErro(QStringLiteral("Não foi possível criar a pasta temporária para o PDF."));
        return;
    }
    const QString pdf = dir.filePath(nomeArquivoPdf(doc_.settings.TitulodoRelatorio));
    try {
        if (exportarPDF(pdf)) // cancelled: no e-mail
            emailHandler()(*this, pdf);
    } catch (const TextReportError &e) {
        mostrarErro(e.mensagem());
    }
}

void PreviewDialog::onProcurar()
{
    procurar(txtProcurar_->text());
}

void PreviewDialog::keyPressEvent(QKeyEvent *e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_PageDown: proximaPagina(); return;
    case Qt::Key_PageUp: paginaAnterior(); return;
    case Qt::Key_Home:
        if (ctrl) {
            primeiraPagina();
            return;
        }
        break;
    case Qt::Key_End:
        if (ctrl) {
            ultimaPagina();
            return;
        }
        break;
    case Qt::Key_F3: onProcurar(); return;
    case Qt::Key_F:
        if (ctrl) {
            txtProcurar_->setFocus();
            txtProcurar_->selectAll();
            return;
        }
        break;
    case Qt::Key_P:
        if (ctrl) {
            onImprimir();
            return;
        }
        break;
    case Qt::Key_Plus:
        if (ctrl) {
            setZoom(zoom_ + 10);
            return;
        }
        break;
    case Qt::Key_Minus:
        if (ctrl) {
            setZoom(zoom_ - 10);
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the find box searches; elsewhere it must not close the preview
        if (txtProcurar_->hasFocus())
            onProcurar();
        return;
    default: break;
    }
    QDialog::keyPressEvent(e);
}
