/*
 * Builds the main window and keeps it laid out. The constructor creates the controls, names them,
 * connects them to their handlers, and only then runs Form_Load and sets the remembered choices.
 * After that, applyZoom is the centre of the layout: it finds the shown preview, sizes all four
 * for the zoom, and passes the resulting size to layOutFor, which sizes the window and lets
 * placeForGrowth move the controls at its edges. Coordinates are mostly given in twips and
 * converted to pixels where a control is placed. The tool buttons are switched through two
 * methods, one setting all of them and one only turning some on.
 */
#include "ui/frm_main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>

#include "codec/palette.h"
#include "platform/platform.h"
#include "ui/drawn_pictures.h"
#include "ui/mod_main.h"
#include "ui/model/colour_picker.h"
#include "ui/model/disk_browser.h"
#include "ui/model/remembered_choices.h"
#include "ui/model/shown_screen.h"
#include "ui/model/twips.h"
#include "ui/model/view_note.h"
#include "ui/model/window_layout.h"
#include "ui/selection_outcome.h"
#include "ui/widgets/caption_frame.h"
#include "ui/widgets/click_label.h"
#include "ui/widgets/colour_box.h"
#include "ui/widgets/command_button.h"
#include "ui/widgets/file_list.h"
#include "ui/widgets/fit_options_button.h"
#include "ui/widgets/folder_list.h"
#include "ui/widgets/image_box.h"
#include "ui/widgets/line_control.h"
#include "ui/window_pictures.h"

namespace tessel::ui {

using namespace layout;

namespace {

const QColor kFormBackColour(192, 192, 192);
const QColor kSeparatorGrey(128, 128, 128);
constexpr codec::Rgb kPicCapColour = codec::makeRgb(192, 192, 192);
constexpr codec::Rgb kResetBoxColour = codec::makeRgb(0, 192, 0);

// The window's fonts in pixels, since the whole layout is in pixels.
constexpr int kFontPixels = 11;

// One etched separator: a thin line in the default colour, a grey line of width 2 below it.
struct Separator {
    // Indices into Line1, where createTools stores the two lines.
    int thin;
    int grey;
    QPoint thinFrom, thinTo, greyFrom, greyTo;  // in twips
};
// Listed from top to bottom. The index pairs use each number from 0 to 7 once, so the table fills
// all eight elements of Line1; a repeated or missing number would leave a null entry, which
// nameControls dereferences.
constexpr Separator kSeparators[] = {
    {0, 1, {60, 1260}, {1725, 1260}, {75, 1275}, {1740, 1275}},
    {6, 7, {60, 1680}, {1725, 1680}, {75, 1695}, {1740, 1695}},
    {2, 3, {75, 2655}, {1740, 2655}, {90, 2670}, {1755, 2670}},
    {4, 5, {165, 3090}, {1650, 3090}, {195, 3105}, {1635, 3105}},
};

QPoint pixelsOf(QPoint twips) { return twipsPoint(twips.x(), twips.y()); }

// Returns the control in its own type, so that creating, placing and storing it is one statement.
// The explicit setVisible also matters before the window is shown: it sets or clears the hidden
// state that isHidden reports, which fitScale and applyZoom read, whereas isVisible would still be
// false for a child of an unshown window.
template <class Control>
Control* place(Control* control, QRect geometry, bool shown = true) {
    control->setGeometry(geometry);
    control->setVisible(shown);
    return control;
}

}  // namespace

// The window keeps references to `state` and `platform`, so both must outlive it.
// CustomizeWindowHint drops the default title-bar hints, leaving just the title, system menu and
// close button asked for here, without minimise or maximise buttons.
FrmMain::FrmMain(ModMain& state, platform::Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      state_(state),
      platform_(platform),
      shown_(std::make_unique<ShownScreen>(state)),
      picker_(std::make_unique<ColourPicker>(state)),
      disk_(std::make_unique<DiskBrowser>()),
      note_(std::make_unique<ViewNote>()),
      choices_(std::make_unique<RememberedChoices>(platform)),
      pictures_(std::make_unique<WindowPictures>()) {
    setWindowTitle(QStringLiteral("  Tessel V1.1 by Norvik."));
    setWindowIcon(applicationIcon());
    setFixedSize(kClientSize);
    move(twipsPoint(1965, 1470));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kFormBackColour);
    setPalette(colours);
    setAutoFillBackground(true);
    // Palette and font are set before createControls, which derives the smaller and bold fonts and
    // the line and "OK" text colours from them.
    QFont small = font();
    small.setPixelSize(kFontPixels);
    setFont(small);

    createControls();
    nameControls();
    // Connected after createControls, so the folder set there on SelPath does not run
    // SelPath_Change.
    connect(File1, &FileList::fileClicked, this, &FrmMain::File1_Click);
    connect(File1, &FileList::fileDoubleClicked, this, &FrmMain::File1_DblClick);
    connect(hardwareBox, &QCheckBox::toggled, this, &FrmMain::switchView);
    // The signal `activated` comes from a choice by the user alone; setting the box's index from
    // code does not lead back into setZoom.
    connect(zoomBox, &QComboBox::activated, this, [this](int index) {
        if (const auto zoom = parseZoom(zoomBox->itemData(index).toString())) setZoom(*zoom);
    });
    connectToolCommands();

    // The pen panel and its picker; moves over the window's own area hide the picker's swatch.
    for (int i = 0; i < 4; ++i)
        connect(CapImg[i], &ColourBox::clicked, this, [this, i] { CapImg_Click(i); });
    connect(Picture1, &ColourBox::clicked, this, &FrmMain::Picture1_Click);
    connect(GetColor, &ImageBox::mouseMoved, this, &FrmMain::GetColor_MouseMove);
    connect(GetColor, &ImageBox::mousePressed, this, &FrmMain::GetColor_MouseDown);
    // Without tracking, Qt reports mouse moves only while a button is held down.
    setMouseTracking(true);

    // The folder picker and deletion.
    connect(Image2, &ImageBox::clicked, this, &FrmMain::Image2_Click);
    connect(SelPath, &FolderList::pathChanged, this, &FrmMain::SelPath_Change);
    connect(ValDir, &ClickLabel::clicked, this, &FrmMain::ValDir_Click);
    connect(Image3, &ImageBox::clicked, this, &FrmMain::Image3_Click);
    createShortcuts();
    setAcceptDrops(true);
    Form_Load();
    restoreChoices();
    // Comes after restoreChoices, so that setting the stored values is not itself taken for a
    // change to be written back.
    connectRememberedChoices();
}

// Defined here because the header only forward-declares the classes held by unique_ptr, and
// deleting them needs their full definitions.
FrmMain::~FrmMain() = default;

// Controls made later lie above those made earlier: the border behind the previews, the pictures
// behind the lists, panels and frames.
void FrmMain::createControls() {
    Border = place(new ColourBox(ColourBox::Edge::None, this), kBorderArea, false);
    Border->setAttribute(Qt::WA_TransparentForMouseEvents);  // a shape: the window's own area

    CPCImage =
        place(new ImageBox(ImageBox::Sizing::OwnSize, this), twipsRect(2040, 75, 4845, 3165));
    CPCImage->setCursor(Qt::CrossCursor);
    // The places given here to the mode 0 and mode 2 previews are provisional: Form_Load moves all
    // three designed previews to one common spot, and only one of them is meant to show at a time.
    CPCImage0 = place(new ImageBox(ImageBox::Sizing::Stretched, this),
                      twipsRect(285, 6300, 4845, 3165), false);
    CPCImage2 = place(new ImageBox(ImageBox::Sizing::Stretched, this),
                      twipsRect(285, 6300, 4845, 3165), false);
    hardwarePreview = place(
        new ImageBox(ImageBox::Sizing::OwnSize, this),
        QRect(kBorderArea.topLeft() + QPoint(kBorderFrame, kBorderFrame), QSize(320, 200)), false);
    hardwarePreview->setCursor(Qt::CrossCursor);

    Image1 = place(new ImageBox(ImageBox::Sizing::Stretched, this), kBannerArea);
    // The banner is drawn to the control's size, so place has to set the geometry first.
    Image1->setPicture(bannerPicture(Image1->size()));
    Image2 = place(new ImageBox(ImageBox::Sizing::OwnSize, this), twipsRect(45, 0, 240, 240));
    Image2->setPicture(folderIcon());
    Image3 = place(new ImageBox(ImageBox::Sizing::OwnSize, this), twipsRect(450, 0, 240, 240));
    Image3->setPicture(deleteIcon());
    // In the free row right of the two icons, above the file list.
    zoomBox = place(new QComboBox(this), twipsRect(720, 0, 1200, 240));
    // The caption is what the user sees; the item data holds the text that the `activated` handler
    // gives to parseZoom.
    for (const auto& entry : kZoomWords)
        zoomBox->addItem(zoomCaption(entry.value), zoomText(entry.value));
    zoomBox->setToolTip(QStringLiteral("Zoom (Ctrl++, Ctrl+-, Ctrl+0 for 1×)"));
    // As the check box: every key goes to the window's key handler.
    zoomBox->setFocusPolicy(Qt::NoFocus);
    // A pixel smaller than the window's text, so that "Fit to window" fits the row.
    QFont zoomFont = font();
    zoomFont.setPixelSize(kFontPixels - 1);
    zoomBox->setFont(zoomFont);
    zoomBox->setStyleSheet(QStringLiteral(
        "QComboBox { padding: 0px 0px 0px 1px; } QComboBox::drop-down { width: 10px; }"));

    ValDir =
        place(new ClickLabel(QStringLiteral("OK"), this), twipsRect(105, 5535, 1410, 195), false);
    ValDir->setAlignment(Qt::AlignCenter);
    ValDir->setFrameStyle(QFrame::Box | QFrame::Plain);
    ValDir->setAutoFillBackground(true);
    QPalette okColours = ValDir->palette();
    okColours.setColor(QPalette::Window, QColor(255, 128, 128));
    okColours.setColor(QPalette::WindowText,
                       palette().color(QPalette::Active, QPalette::WindowText));
    ValDir->setPalette(okColours);

    const QString folder = platform_.currentDirectory();
    File1 = place(new FileList(this), kFileListArea);
    File1->setPath(folder);
    SelPath = place(new FolderList(this), twipsRect(9165, 4950, 1905, 4815), false);
    SelPath->setPath(folder);

    PicturePanel = place(new QFrame(this), twipsRect(1965, 3255, 4890, 555), false);
    // The frame style and line width come before createPenPanel, which reads frameWidth to find
    // where the inside of the panel begins.
    PicturePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PicturePanel->setLineWidth(2);
    createPenPanel();
    viewNote = place(new QLabel(this), edgePlacesFor(QSize(0, 0)).note, false);

    // Created before createTools, whose controls take it as their parent and are placed relative
    // to it.
    Frame = place(new CaptionFrame(QStringLiteral("Tools"), this), kFrameArea);
    createTools();

    GetColor = place(new ImageBox(ImageBox::Sizing::ScreenPixels, this),
                     twipsRect(6135, 5370, 1695, 945), false);
    GetColor->setCursor(Qt::CrossCursor);
    GetColor->setMouseTracking(true);
    PicCap =
        place(new ColourBox(ColourBox::Edge::Sunken, this), twipsRect(5550, 6360, 345, 330), false);
    PicCap->setBackColour(kPicCapColour);
}

// Tests and docs/names.md know the controls by these names.
void FrmMain::nameControls() {
    // Every pointer is dereferenced, so this runs after createControls has made all the controls,
    // including those of the pen panel and the tools frame.
    const auto name = [](QObject* control, const char* text) {
        control->setObjectName(QString::fromLatin1(text));
    };
    // Appends the index in brackets: element 2 of PEN becomes "PEN(2)".
    const auto nameGroup = [](const auto& group, const char* text) {
        for (std::size_t i = 0; i < group.size(); ++i)
            group[i]->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(text)).arg(i));
    };
    name(this, "FrmMain");
    name(File1, "File1");
    name(Image2, "Image2");
    name(Image3, "Image3");
    name(SelPath, "SelPath");
    name(ValDir, "ValDir");
    name(Border, "Border");
    name(CPCImage, "CPCImage");
    name(CPCImage0, "CPCImage0");
    name(CPCImage2, "CPCImage2");
    name(Image1, "Image1");
    name(PicturePanel, "PicturePanel");
    name(Frame, "Frame");
    name(GetColor, "GetColor");
    name(PicCap, "PicCap");
    nameGroup(PEN, "PEN");
    nameGroup(CapImg, "CapImg");
    name(Picture1, "Picture1");
    nameGroup(inkSwatch, "inkSwatch");
    name(fitButton, "fitButton");
    name(fitOptions, "fitOptions");
    nameGroup(BinButton, "BinButton");
    name(Command1, "Command1");
    name(SNAButton, "SNAButton");
    name(Labelinfo, "Labelinfo");
    nameGroup(Line1, "Line1");
    name(hardwareBox, "hardwareBox");
    name(hardwarePreview, "hardwarePreview");
    name(viewNote, "viewNote");
    name(zoomBox, "zoomBox");
}

// Positions inside the panel count from the inside of its sunken edge.
void FrmMain::createPenPanel() {
    const QPoint inside(PicturePanel->frameWidth(), PicturePanel->frameWidth());
    constexpr QPoint kPenAt[4] = {{45, -15}, {570, 0}, {1110, 0}, {1665, 0}};
    constexpr QPoint kBoxAt[4] = {{30, 180}, {570, 195}, {1110, 195}, {1665, 195}};
    for (int i = 0; i < 4; ++i) {
        // Caption and position are provisional: Form_Load numbers the labels 0 to 3 and sets them
        // side by side by their actual widths.
        PEN[i] = place(new QLabel(QStringLiteral("Pen 1"), PicturePanel),
                       twipsRect(kPenAt[i].x(), kPenAt[i].y(), 495, 195).translated(inside));
        PEN[i]->setAlignment(Qt::AlignCenter);
        CapImg[i] = place(new ColourBox(ColourBox::Edge::Sunken, PicturePanel),
                          twipsRect(kBoxAt[i].x(), kBoxAt[i].y(), 495, 285).translated(inside));
    }
    Picture1 = place(new ColourBox(ColourBox::Edge::Sunken, PicturePanel),
                     twipsRect(4665, 15, 165, 165).translated(inside));
    Picture1->setBackColour(kResetBoxColour);
    createFitControls(inside);
}

void FrmMain::createTools() {
    const auto button = [this](const char* caption, QRect geometry) {
        return place(new CommandButton(QString::fromLatin1(caption), Frame), geometry);
    };
    BinButton[0] = button("BIN to BMP", twipsRect(120, 285, 1635, 255));
    BinButton[1] = button("BIN/SNA to TXT", twipsRect(120, 585, 1635, 255));
    BinButton[2] = button("SNA to BIN", twipsRect(120, 900, 1635, 255));
    Command1 = button("BMP to BIN", twipsRect(105, 1350, 1635, 255));
    SNAButton = button("Change Memory screen.", twipsRect(105, 1770, 1635, 495));

    Labelinfo = place(new QLabel(Frame), twipsRect(105, 2760, 1620, 855));
    Labelinfo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont bold = font();
    bold.setBold(true);
    Labelinfo->setFont(bold);

    // In the free space between the last button and the separator above the version text.
    hardwareBox = place(new QCheckBox(QStringLiteral("As the CPC shows it"), Frame),
                        twipsRect(30, 2310, 1815, 300));
    // Every key goes to the window's key handler, so the box could not use the focus; taking none,
    // it leaves the focus where the designed controls pass it.
    hardwareBox->setFocusPolicy(Qt::NoFocus);
    // A pixel smaller than the buttons' text, so that the caption fits the frame's width.
    QFont boxFont = font();
    boxFont.setPixelSize(kFontPixels - 1);
    hardwareBox->setFont(boxFont);

    const QColor defaultLineColour = palette().color(QPalette::Active, QPalette::WindowText);
    // The lines are children of Frame, which deletes them. Within a pair the grey line is created
    // second and so lies above the thin one where they overlap.
    for (const Separator& s : kSeparators) {
        Line1[s.thin] =
            new LineControl(pixelsOf(s.thinFrom), pixelsOf(s.thinTo), defaultLineColour, 1, Frame);
        Line1[s.grey] =
            new LineControl(pixelsOf(s.greyFrom), pixelsOf(s.greyTo), kSeparatorGrey, 2, Frame);
    }
}

// Gives the controls their starting state. The palette is loaded first, because the pen boxes at
// the end take their colours from the state.
void FrmMain::Form_Load() {
    shown_->loadPalette();
    CPCImage->resize(320, 200);
    for (ImageBox* preview : {CPCImage, CPCImage0, CPCImage2}) preview->move(twipsPoint(2015, 75));
    CPCImage0->hide();
    CPCImage2->hide();
    setToolButtons({});
    Labelinfo->setText(QStringLiteral("Tessel V1.1\n\nReleased\n12/01/10."));
    SelPath->move(twipsPoint(0, 280));
    ValDir->move(twipsPoint(465, 45));

    const QPoint inside(PicturePanel->frameWidth(), PicturePanel->frameWidth());
    for (int i = 0; i < 4; ++i) {
        // Each label starts after the full widths of those before it, with a gap of 45 twips in
        // front of each: label 2 stands at 135 twips plus two label widths, inside the panel's
        // edge.
        PEN[i]->move(twipsPoint((i + 1) * 45, 15) + QPoint(i * PEN[i]->width(), 0) + inside);
        PEN[i]->setText(QStringLiteral("Pen %1").arg(i));
        CapImg[i]->move(twipsPoint((i + 1) * 45, 190) + QPoint(i * CapImg[i]->width(), 0) + inside);
        CapImg[i]->setBackColour(shown_->state().PenRgb[i]);
    }
}

// Gives the window either one fixed size or a minimum from which the user can enlarge it. In both
// cases the edge controls are placed by how far the window exceeds its designed size.
void FrmMain::layOutFor(QSize picture) {
    const WindowSize window = windowSizeFor(picture, zoom_);
    Border->setGeometry(window.border);
    hardwarePreview->move(kZoomedPreviewAt);
    if (window.fixed) {
        placeForGrowth(growthOf(window.minimum));
        setFixedSize(window.minimum);
        return;
    }
    // The earlier value is put back instead of false, so that a call made during another layout
    // does not clear the flag too early.
    const bool wasLayingOut = std::exchange(layingOut_, true);
    setMinimumSize(window.minimum);
    // Lifts the maximum left by an earlier setFixedSize, without which the window could not be
    // enlarged.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Grows only the sides that are too short and never shrinks the window: 900×500 with a minimum
    // of 800×600 becomes 900×600.
    if (!size().expandedTo(window.minimum).isEmpty() && size() != size().expandedTo(window.minimum))
        resize(size().expandedTo(window.minimum));
    layingOut_ = wasLayingOut;
    placeForGrowth(growthOf(size().expandedTo(window.minimum)));
}

void FrmMain::placeForGrowth(QSize growth) {
    const EdgePlaces places = edgePlacesFor(growth);
    Frame->move(places.frame);
    PicturePanel->move(places.picturePanel);
    File1->resize(places.fileList);
    // The banner is redrawn only when its place or size changes, since this runs at each layout.
    if (Image1->geometry() != places.banner) {
        Image1->setGeometry(places.banner);
        Image1->setPicture(bannerPicture(places.banner.size()));
    }
    // The geometry comes first, because fitViewNote shortens the text to the label's current
    // width.
    viewNote->setGeometry(places.note);
    fitViewNote();
}

// The pixel shape follows from the preview, not from the mode in the state. A hardware picture in
// mode 0 counts as square, since showHardwarePicture has already drawn it two pixels across per
// CPC pixel; only its mode 2 is narrow.
QSize FrmMain::shapeOf(const ImageBox* preview) const {
    PixelShape pixels = PixelShape::Square;
    if (preview == CPCImage0) pixels = PixelShape::Wide;
    if (preview == CPCImage2 || (preview == hardwarePreview && shown_->hardwarePictureMode() == 2))
        pixels = PixelShape::Narrow;
    // The qualification is needed: inside the class the plain name finds this member, not the free
    // function.
    return ui::shapeOf(preview->picture().size(), pixels);
}

// Mode1 leaves the switch and shares the final return, which also covers a value outside the
// enumeration.
ImageBox* FrmMain::previewOf(PickedPreview preview) const {
    switch (preview) {
        case PickedPreview::Mode0:
            return CPCImage0;
        case PickedPreview::Mode1:
            break;
        case PickedPreview::Mode2:
            return CPCImage2;
        case PickedPreview::Hardware:
            return hardwarePreview;
    }
    return CPCImage;
}

// Null when the picker's copy was taken from no preview; callers must check before using it.
ImageBox* FrmMain::pickedPreview() const {
    const auto picked = picker_->pickedFrom();
    return picked ? previewOf(*picked) : nullptr;
}

// Divides the height on screen by the height at 1x: a shape 200 high shown 500 high gives 2.5. The
// picked preview counts even when hidden, because the picker's copy stands in for it.
double FrmMain::fitScale() const {
    const ImageBox* picked = pickedPreview();
    for (const ImageBox* preview : {hardwarePreview, CPCImage, CPCImage0, CPCImage2})
        if ((!preview->isHidden() || preview == picked) && preview->zoomed())
            return static_cast<double>(preview->shownSize().height()) / shapeOf(preview).height();
    return 1.0;
}

void FrmMain::applyZoom() {
    const std::array<ImageBox*, 4> previews{CPCImage, CPCImage0, CPCImage2, hardwarePreview};
    ImageBox* const picked = pickedPreview();
    ImageBox* shown = nullptr;
    // If more than one preview qualifies, the last in the list wins, so the hardware preview takes
    // precedence.
    for (ImageBox* preview : previews)
        if (!preview->isHidden() || (picker_->picking() && preview == picked)) shown = preview;
    if (zoom_ == Zoom::One) {
        // An empty size ends zooming for all four. The mode 0 and mode 2 previews stretch their
        // picture to the control, so they also need their fixed size back. The hardware preview is
        // not moved here, because layOutFor places it at either zoom.
        for (ImageBox* preview : previews) preview->setShownSize({});
        for (ImageBox* preview : {CPCImage, CPCImage0, CPCImage2}) preview->move(kPreviewAt);
        CPCImage0->resize(kStretchedPreviewSize);
        CPCImage2->resize(kStretchedPreviewSize);
    } else {
        const QSize area = previewArea(size());
        for (ImageBox* preview : previews) {
            // A preview without a picture has no shape to scale and gets an empty size, so it does
            // not count as zoomed.
            preview->setShownSize(
                preview->picture().isNull() ? QSize() : zoomedSize(zoom_, shapeOf(preview), area));
            preview->move(kZoomedPreviewAt);
        }
    }
    // The picker's copy must cover the preview exactly, in size and position, so it follows each
    // change of zoom.
    if (picker_->picking() && picked != nullptr) {
        GetColor->setShownSize(picked->shownSize());
        GetColor->move(picked->pos());
    }
    // False also when nothing is shown, as `shown` is then null; the window is then laid out for
    // an empty size.
    const bool hardware = shown == hardwarePreview;
    if (zoom_ == Zoom::One)
        layOutFor(hardware ? hardwarePreview->picture().size() : QSize());
    else
        layOutFor(shown != nullptr && shown->zoomed() ? shown->shownSize() : QSize());
}

QImage& FrmMain::canvasOfMode(int mode) { return shown_->canvasOfMode(mode); }

// Any mode other than 0 and 1 gives the mode 2 preview, so callers must pass only 0, 1 or 2.
ImageBox* FrmMain::previewOfMode(int mode) const {
    return mode == 0 ? CPCImage0 : mode == 1 ? CPCImage : CPCImage2;
}

// Sets each button on or off, so an earlier state does not survive. Whether File1 is inside a disk
// is read at the moment of the call; entering or leaving a disk later does not update the button.
void FrmMain::setToolButtons(const ToolButtons& buttons) {
    BinButton[0]->setEnabled(buttons.binToBmp);
    BinButton[1]->setEnabled(buttons.binSnaToTxt);
    BinButton[2]->setEnabled(buttons.snaToBin);
    Command1->setEnabled(buttons.bmpToBin);
    // A file inside a disk image is never patched: the disk would not change.
    SNAButton->setEnabled(buttons.changeMemory && !File1->insideDisk());
}

// Only turns buttons on: one that is false in `buttons` keeps its state, so callers start from
// resetShown, which clears them all.
void FrmMain::enableToolButtons(const ToolButtons& buttons) {
    if (buttons.binToBmp) BinButton[0]->setEnabled(true);
    if (buttons.binSnaToTxt) BinButton[1]->setEnabled(true);
    if (buttons.snaToBin) BinButton[2]->setEnabled(true);
    if (buttons.bmpToBin) Command1->setEnabled(true);
    if (buttons.changeMemory && !File1->insideDisk()) SNAButton->setEnabled(true);
}

}  // namespace tessel::ui

// Compiled here rather than with the other classes' meta-objects, so that a change to the window's
// header recompiles this file only, not theirs too.
#include "moc_frm_main.cpp"
