// Plugs that connections feed are evaluated on read, as the host evaluates
// them in the normal context: the smallest scene for each kind of feed.

#include "api/Access.h"
#include "graph/Scene.h"

#include <orvex_host/Session.h>

#include <maya/MFnDependencyNode.h>
#include <maya/MFnLight.h>
#include <maya/MFnTransform.h>
#include <maya/MPlug.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace orvex_host;

namespace {

const double kDegree = 3.14159265358979323846 / 180.0;

class PlugEvaluation : public ::testing::Test {
protected:
    void SetUp() override { clearMessages(); }

    // Reads the scene (with the startup nodes, time1 among them) in a file
    // of centimetres, degrees and film unless `units` says otherwise.
    void read(const std::string& body, const std::string& units = "-l centimeter -a degree -t film") {
        std::string error;
        const std::string text = "//Maya ASCII 2014 scene\ncurrentUnit " + units + ";\n" + body;
        ASSERT_TRUE(openSceneText(text, "eval.ma", error, true)) << error;
    }
    // "node.attr" or "node.attr[3]" through MPlug, as the exporter reads.
    MPlug plug(const std::string& text) {
        const size_t dot = text.find('.');
        const size_t bracket = text.find('[');
        MFnDependencyNode fn(ObjectAccess::fromNode(currentScene().find(text.substr(0, dot))));
        MPlug p = fn.findPlug(MString(text.substr(dot + 1, bracket - dot - 1).c_str()));
        if (bracket != std::string::npos) {
            p = p.elementByLogicalIndex(static_cast<unsigned>(std::stoul(text.substr(bracket + 1))));
        }
        return p;
    }
    double number(const std::string& text) {
        double value = -12345.0;
        EXPECT_EQ(plug(text).getValue(value), MS::kSuccess) << text;
        return value;
    }
    std::vector<std::string> notices() const {
        std::vector<std::string> result;
        for (const Message& m : messages()) {
            if (m.kind == MessageKind::Notice) {
                result.push_back(m.text);
            }
        }
        return result;
    }
};

struct Feed {
    const char* what;
    const char* scene;
    const char* plug;
    double expected;
    const char* units = "-l centimeter -a degree -t film";
};

// Each scene's feed, read at the current time where time matters.
const Feed kFeeds[] = {
    {"curve at the stored current time, over the stored value",
     "createNode transform -n \"ocean\"; setAttr \".t\" -type \"double3\" 0 -3.63 0;\n"
     "createNode animCurveTL -n \"ocean_ty\"; setAttr \".ktv[0]\" 1 72.98;\n"
     "connectAttr \"ocean_ty.o\" \"ocean.ty\";\n",
     "ocean.ty", 72.98},
    {"time1.o picks the time",
     "select -ne :time1; setAttr \".o\" 5;\n"
     "createNode transform -n \"a\";\n"
     "createNode animCurveTL -n \"c\"; setAttr \".tan\" 2; setAttr \".wgt\" no; setAttr -s 2 \".ktv[0:1]\" 1 "
     "0 9 8;\n"
     "connectAttr \"c.o\" \"a.tx\";\n",
     "a.tx", 4.0},
    {"angular curve in degrees reads in radians",
     "createNode transform -n \"a\";\n"
     "createNode animCurveTA -n \"c\"; setAttr \".ktv[0]\" 1 90;\n"
     "connectAttr \"c.o\" \"a.rx\";\n",
     "a.rx", 90 * kDegree},
    {"unitless curve keys visibility off",
     "createNode transform -n \"a\";\n"
     "createNode animCurveTU -n \"c\"; setAttr \".ktv[0]\" 1 0;\n"
     "connectAttr \"c.o\" \"a.v\";\n",
     "a.v", 0.0},
    {"curve whose input a time curve feeds (time warp)",
     "createNode transform -n \"a\";\n"
     "createNode animCurveTT -n \"warp\"; setAttr \".ktv[0]\" 1 3;\n"
     "createNode animCurveTL -n \"c\"; setAttr \".tan\" 2; setAttr \".wgt\" no; setAttr -s 2 \".ktv[0:1]\" 1 "
     "10 5 50;\n"
     "connectAttr \"warp.o\" \"c.i\";\n"
     "connectAttr \"c.o\" \"a.tx\";\n",
     "a.tx", 30.0},
    {"driven key (UL) through its driver, itself keyed",
     "createNode transform -n \"driver\";\n"
     "createNode transform -n \"a\";\n"
     "createNode animCurveTL -n \"d\"; setAttr \".ktv[0]\" 1 2;\n"
     "createNode animCurveUL -n \"k\"; setAttr \".tan\" 2; setAttr \".wgt\" no; setAttr -s 2 \".ktv[0:1]\" 0 "
     "0 4 8;\n"
     "connectAttr \"d.o\" \"driver.tx\";\n"
     "connectAttr \"driver.tx\" \"k.i\";\n"
     "connectAttr \"k.o\" \"a.tz\";\n",
     "a.tz", 4.0},
    {"driven key (UA) behind a unitConversion of an angle driver",
     "createNode transform -n \"driver\"; setAttr \".ry\" 45;\n"
     "createNode transform -n \"a\";\n"
     "createNode unitConversion -n \"u\"; setAttr \".cf\" 57.295779513082323;\n"
     "createNode animCurveUA -n \"k\"; setAttr \".tan\" 2; setAttr \".wgt\" no; setAttr -s 2 \".ktv[0:1]\" 0 "
     "0 90 180;\n"
     "connectAttr \"driver.ry\" \"u.i\";\n"
     "connectAttr \"u.o\" \"k.i\";\n"
     "connectAttr \"k.o\" \"a.rz\";\n",
     "a.rz", 90 * kDegree},
    {"plain connection from an angle into a plain number: UI degrees",
     "createNode transform -n \"a\"; setAttr \".rx\" 30;\n"
     "createNode transform -n \"b\"; addAttr -ln \"amount\" -at \"double\";\n"
     "connectAttr \"a.rx\" \"b.amount\";\n",
     "b.amount", 30.0},
    {"plain connection from a plain number into a distance: UI metres",
     "createNode transform -n \"a\"; addAttr -ln \"amount\" -at \"double\"; setAttr \".amount\" 2;\n"
     "createNode transform -n \"b\";\n"
     "connectAttr \"a.amount\" \"b.tx\";\n",
     "b.tx", 200.0, "-l meter -a degree -t film"},
    {"current time and keys in NTSC frames",
     "select -ne :time1; setAttr \".o\" 4;\n"
     "createNode transform -n \"a\";\n"
     "createNode animCurveTL -n \"c\"; setAttr \".tan\" 2; setAttr \".wgt\" no; setAttr -s 2 \".ktv[0:1]\" 2 "
     "0 6 8;\n"
     "connectAttr \"c.o\" \"a.tx\";\n",
     "a.tx", 4.0, "-l centimeter -a degree -t ntsc"},
    {"compound fed whole gives its child",
     "createNode transform -n \"a\"; setAttr \".t\" -type \"double3\" 1 2 3;\n"
     "createNode transform -n \"b\";\n"
     "connectAttr \"a.t\" \"b.t\";\n",
     "b.ty", 2.0},
    {"reverse",
     "createNode reverse -n \"r\"; setAttr \".i\" -type \"float3\" 0.25 0 0;\n"
     "createNode transform -n \"a\"; connectAttr \"r.ox\" \"a.sx\";\n",
     "a.sx", 0.75},
    {"multiplyDivide multiplies by default",
     "createNode multiplyDivide -n \"m\"; setAttr \".i1\" -type \"float3\" 3 0 0; setAttr \".i2x\" 4;\n"
     "createNode transform -n \"a\"; connectAttr \"m.ox\" \"a.sx\";\n",
     "a.sx", 12.0},
    {"multiplyDivide divides",
     "createNode multiplyDivide -n \"m\"; setAttr \".op\" 2; setAttr \".i1y\" 3; setAttr \".i2y\" 4;\n"
     "createNode transform -n \"a\"; connectAttr \"m.oy\" \"a.sx\";\n",
     "a.sx", 0.75},
    {"multiplyDivide: division by zero passes input1 on",
     "createNode multiplyDivide -n \"m\"; setAttr \".op\" 2; setAttr \".i1z\" 3; setAttr \".i2z\" 0;\n"
     "createNode transform -n \"a\"; connectAttr \"m.oz\" \"a.sx\";\n",
     "a.sx", 3.0},
    {"multiplyDivide raises to a power",
     "createNode multiplyDivide -n \"m\"; setAttr \".op\" 3; setAttr \".i1x\" 2; setAttr \".i2x\" 10;\n"
     "createNode transform -n \"a\"; connectAttr \"m.ox\" \"a.sx\";\n",
     "a.sx", 1024.0},
    {"plusMinusAverage sums the elements that exist",
     "createNode plusMinusAverage -n \"p\"; setAttr -s 2 \".i1\"; setAttr \".i1[0]\" 1; setAttr \".i1[5]\" "
     "2;\n"
     "createNode transform -n \"c\"; setAttr \".tx\" 4;\n"
     "createNode transform -n \"a\";\n"
     "connectAttr \"c.tx\" \"p.i1[2]\";\n"
     "connectAttr \"p.o1\" \"a.tx\";\n",
     "a.tx", 7.0},
    {"plusMinusAverage subtracts the rest from the first (3D)",
     "createNode plusMinusAverage -n \"p\"; setAttr \".op\" 2;\n"
     "\tsetAttr \".i3[0]\" -type \"float3\" 0 10 0; setAttr \".i3[1]\" -type \"float3\" 0 3 0;\n"
     "createNode transform -n \"c\"; setAttr \".t\" -type \"double3\" 0 2 0;\n"
     "createNode transform -n \"a\";\n"
     "connectAttr \"c.t\" \"p.i3[4]\";\n"
     "connectAttr \"p.o3\" \"a.t\";\n",
     "a.ty", 5.0},
    {"plusMinusAverage averages (2D)",
     "createNode plusMinusAverage -n \"p\"; setAttr \".op\" 3;\n"
     "\tsetAttr \".i2[0]\" -type \"float2\" 1 0; setAttr \".i2[1]\" -type \"float2\" 2 0;\n"
     "createNode transform -n \"a\"; connectAttr \"p.o2x\" \"a.tx\";\n",
     "a.tx", 1.5},
    {"blendWeighted: weights default to 1",
     "createNode blendWeighted -n \"b\"; setAttr -s 2 \".i[0:1]\" 2 3; setAttr \".w[0]\" 0.5;\n"
     "createNode transform -n \"a\"; connectAttr \"b.o\" \"a.tx\";\n",
     "a.tx", 4.0},
    {"addDoubleLinear",
     "createNode addDoubleLinear -n \"d\"; setAttr \".i1\" 2; setAttr \".i2\" 5;\n"
     "createNode transform -n \"a\"; connectAttr \"d.o\" \"a.tx\";\n",
     "a.tx", 7.0},
    {"multDoubleLinear",
     "createNode multDoubleLinear -n \"d\"; setAttr \".i1\" 2; setAttr \".i2\" 5;\n"
     "createNode transform -n \"a\"; connectAttr \"d.o\" \"a.tx\";\n",
     "a.tx", 10.0},
    {"condition: greater than holds",
     "createNode condition -n \"c\"; setAttr \".op\" 2; setAttr \".ft\" 3; setAttr \".st\" 1;\n"
     "\tsetAttr \".ct\" -type \"float3\" 7 0 0;\n"
     "createNode transform -n \"a\"; connectAttr \"c.ocr\" \"a.sx\";\n",
     "a.sx", 7.0},
    {"condition: equal fails, colorIfFalse defaults to 1",
     "createNode condition -n \"c\"; setAttr \".ft\" 3;\n"
     "createNode transform -n \"a\"; connectAttr \"c.ocg\" \"a.sx\";\n",
     "a.sx", 1.0},
    {"clamp holds the input under max",
     "createNode clamp -n \"c\"; setAttr \".mx\" -type \"float3\" 0 0 2; setAttr \".ipb\" 5;\n"
     "createNode transform -n \"a\"; connectAttr \"c.opb\" \"a.sx\";\n",
     "a.sx", 2.0},
    {"blendColors blends color1 (red) and color2 (blue)",
     "createNode blendColors -n \"b\"; setAttr \".b\" 0.25;\n"
     "createNode transform -n \"a\"; connectAttr \"b.opb\" \"a.sx\";\n",
     "a.sx", 0.75},
    {"choice takes the selected input",
     "createNode choice -n \"c\"; setAttr \".s\" 1;\n"
     "createNode transform -n \"x\"; setAttr \".tx\" 4;\n"
     "createNode transform -n \"y\"; setAttr \".tx\" 9;\n"
     "createNode transform -n \"a\";\n"
     "connectAttr \"x.tx\" \"c.i[0]\"; connectAttr \"y.tx\" \"c.i[1]\"; connectAttr \"c.o\" \"a.tx\";\n",
     "a.tx", 9.0},
    {"pairBlend blends translations by weight",
     "createNode pairBlend -n \"p\"; setAttr \".w\" 0.25; setAttr \".it1\" -type \"double3\" 0 4 0;\n"
     "\tsetAttr \".it2\" -type \"double3\" 0 8 0;\n"
     "createNode transform -n \"a\"; connectAttr \"p.oty\" \"a.ty\";\n",
     "a.ty", 5.0},
    {"pairBlend: a channel set to input 2 only",
     "createNode pairBlend -n \"p\"; setAttr \".w\" 0.25; setAttr \".tym\" 2;\n"
     "\tsetAttr \".it1\" -type \"double3\" 0 4 0; setAttr \".it2\" -type \"double3\" 0 8 0;\n"
     "createNode transform -n \"a\"; connectAttr \"p.oty\" \"a.ty\";\n",
     "a.ty", 8.0},
    {"pairBlend: quaternion rotation about one axis, order ZYX",
     "createNode pairBlend -n \"p\"; setAttr \".w\" 0.5; setAttr \".ri\" 1; setAttr \".ro\" 5;\n"
     "\tsetAttr \".ir2\" -type \"double3\" 0 80 0;\n"
     "createNode transform -n \"a\"; connectAttr \"p.ory\" \"a.ry\";\n",
     "a.ry", 40 * kDegree},
    {"character value attribute passes on its curve",
     "createNode transform -n \"box\";\n"
     "createNode character -n \"rig\";\n"
     "createNode animCurveTL -n \"rig_tx\"; setAttr \".ktv[0]\" 1 6;\n"
     "connectAttr \"box.tx\" \"rig.dnsm\" -na;\n"
     "connectAttr \"rig_tx.o\" \"rig.lv[1]\";\n"
     "connectAttr \"rig.lv[1]\" \"box.tx\";\n",
     "box.tx", 6.0},
};

} // namespace

TEST_F(PlugEvaluation, EachKindOfFeedReadsAsTheHostEvaluatesIt) {
    for (const Feed& feed : kFeeds) {
        SCOPED_TRACE(feed.what);
        read(feed.scene, feed.units);
        EXPECT_NEAR(number(feed.plug), feed.expected, 1e-9);
        EXPECT_EQ(notices(), std::vector<std::string>{});
    }
}

// Function sets read through the same plugs: a transform's translation
// and rotation, a light's colour with only its red channel fed.
TEST_F(PlugEvaluation, FunctionSetsReadEvaluatedPlugs) {
    read("createNode transform -n \"ocean\"; setAttr \".t\" -type \"double3\" 0 -3.63 0;\n"
         "createNode animCurveTL -n \"ocean_ty\"; setAttr \".ktv[0]\" 1 72.98;\n"
         "createNode animCurveTA -n \"ocean_rz\"; setAttr \".ktv[0]\" 1 45;\n"
         "createNode transform -n \"lamp\";\n"
         "createNode pointLight -n \"lampShape\" -p \"lamp\"; setAttr \".cl\" -type \"float3\" 0.5 0.5 0.5;\n"
         "createNode animCurveTU -n \"lamp_cr\"; setAttr \".ktv[0]\" 1 0.25;\n"
         "connectAttr \"ocean_ty.o\" \"ocean.ty\";\n"
         "connectAttr \"ocean_rz.o\" \"ocean.rz\";\n"
         "connectAttr \"lamp_cr.o\" \"lampShape.cr\";\n");
    MFnTransform ocean(ObjectAccess::fromNode(currentScene().find("ocean")));
    EXPECT_NEAR(ocean.translation(MSpace::kTransform).y, 72.98, 1e-12);
    MEulerRotation rotation;
    ASSERT_EQ(ocean.getRotation(rotation), MS::kSuccess);
    EXPECT_NEAR(rotation.z, 45 * kDegree, 1e-12);
    const MColor colour = MFnLight(ObjectAccess::fromNode(currentScene().find("lampShape"))).color();
    EXPECT_FLOAT_EQ(colour.r, 0.25f);
    EXPECT_FLOAT_EQ(colour.g, 0.5f);
}

// Nodes the stand-in does not evaluate (a constraint, an expression, a
// character's clips) leave what they feed as stored, with one notice per
// node type however many plugs read through them; a cycle and a chain
// deeper than the evaluation goes give stored values.
TEST_F(PlugEvaluation, UnevaluatedFeedsAndCyclesReadAsStored) {
    read("createNode transform -n \"box\"; setAttr \".t\" -type \"double3\" 1 2 3;\n"
         "createNode pointConstraint -n \"pc\" -p \"box\";\n"
         "createNode expression -n \"e\";\n"
         "createNode transform -n \"a\"; setAttr \".tx\" 5;\n"
         "createNode transform -n \"b\"; setAttr \".tx\" 6;\n"
         "createNode addDoubleLinear -n \"loop\"; setAttr \".i2\" 1;\n"
         "connectAttr \"pc.ctx\" \"box.tx\"; connectAttr \"pc.cty\" \"box.ty\";\n"
         "connectAttr \"e.out[0]\" \"box.tz\";\n"
         "connectAttr \"a.tx\" \"b.tx\"; connectAttr \"b.tx\" \"a.tx\";\n"
         "connectAttr \"loop.o\" \"loop.i1\"; connectAttr \"loop.o\" \"a.sx\";\n"
         "createNode character -n \"rig\"; setAttr \".lv[1]\" 9;\n"
         "createNode clipScheduler -n \"rigScheduler1\";\n"
         "connectAttr \"rigScheduler1.ce\" \"rig.cer\";\n"
         "connectAttr \"rig.lv[1]\" \"a.ty\";\n");
    EXPECT_EQ(number("box.tx"), 1.0);
    EXPECT_EQ(number("box.ty"), 2.0);
    EXPECT_EQ(number("box.tz"), 3.0);
    EXPECT_EQ(number("box.tx"), 1.0);
    EXPECT_EQ(number("a.tx"), 5.0);
    EXPECT_EQ(number("b.tx"), 6.0);
    // The loop's input reads as stored (0) where the cycle closes: 0 + 1.
    EXPECT_EQ(number("a.sx"), 1.0);
    // A character that plays clips blends them into its values: not here.
    EXPECT_EQ(number("a.ty"), 0.0);
    const std::vector<std::string> expected = {
        "what nodes of type \"pointConstraint\" compute is not evaluated; the plugs they feed read as the "
        "scene "
        "stores them (first box.translateX)",
        "what nodes of type \"expression\" compute is not evaluated; the plugs they feed read as the scene "
        "stores them (first box.translateZ)",
        "what nodes of type \"character\" compute is not evaluated; the plugs they feed read as the scene "
        "stores them (first a.translateY)"};
    std::vector<std::string> seen = notices();
    seen.erase(seen.begin()); // the reader's notice that "expression" is unknown
    EXPECT_EQ(seen, expected);

    // 300 transforms each feeding the next from a curve: no stack overflow,
    // and the far end reads a stored value.
    std::string chain = "createNode animCurveTL -n \"c\"; setAttr \".ktv[0]\" 1 9;\n"
                        "createNode transform -n \"n0\"; connectAttr \"c.o\" \"n0.tx\";\n";
    for (int i = 1; i < 300; ++i) {
        chain += "createNode transform -n \"n" + std::to_string(i) + "\"; connectAttr \"n" +
                 std::to_string(i - 1) + ".tx\" \"n" + std::to_string(i) + ".tx\";\n";
    }
    read(chain);
    EXPECT_EQ(number("n50.tx"), 9.0);
    EXPECT_EQ(number("n299.tx"), 0.0);
}

// A write stores the value as before; reads still follow the feed.
TEST_F(PlugEvaluation, WritesStoreWhateverFeedsThePlug) {
    read("createNode transform -n \"a\";\n"
         "createNode animCurveTL -n \"c\"; setAttr \".ktv[0]\" 1 4;\n"
         "connectAttr \"c.o\" \"a.tx\";\n");
    ASSERT_EQ(plug("a.tx").setValue(7.0), MS::kSuccess);
    Node* a = currentScene().find("a");
    EXPECT_EQ(std::get<double>(*a->value({a->findAttribute("tx"), {}})), 7.0);
    EXPECT_EQ(number("a.tx"), 4.0);
}
